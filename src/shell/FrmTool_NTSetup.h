#pragma once

#include <memory>
#include <QDialog>
#include <QHash>
#include <QList>

class NetResource;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "네트워크 설정": chooses whether this computer is the server (which keeps the
// database in its own program folder) or a client that uses the server's
// shared program folder through a network drive. Saving writes the settings
// used at the next start.
class FrmTool_NTSetup : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTool_NTSetup(QWidget *parent = nullptr);
    ~FrmTool_NTSetup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void loadSettings();
    void setExpanded(bool expanded);
    void applyOptionRule();
    void setInputsEnabled(bool enabled);

    void onPathChanged();
    void onAutoFindToggled(bool checked);
    void onBrowsePath();
    void onAutoConnect();
    void onSave();

    // The server search over the network: "\\computer\share" when exactly one
    // computer shares shareName, otherwise an empty text after a message.
    QString FindServerShare(const QString &shareName);
    // Loads the children of one node of the search tree.
    void ExpandNetworkNode(QTreeWidgetItem *node);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                             const QString &kind, const QString &mark);

    QRadioButton *m_optCSType[2] = {};
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_chkAdven = nullptr;
    QGroupBox *m_fraSvrSetup = nullptr;
    QLineEdit *m_txtInput[2] = {};
    QPushButton *m_btnPath = nullptr;
    QCheckBox *m_chkAutoFindSvr = nullptr;
    QPushButton *m_btnAutoNTDrv = nullptr;
    QLabel *m_lblStatus = nullptr;
    QTreeWidget *m_tvwNetwork = nullptr; // the search tree, never shown

    bool m_filling = false;
    std::unique_ptr<NetResource> m_searchRoot;
    QList<QTreeWidgetItem *> m_nodes; // in the order added
    QHash<QString, QTreeWidgetItem *> m_nodeByKey;
    QTreeWidgetItem *m_topNode = nullptr;
};
