#pragma once

#include <QString>

class SpreadGrid;

// Hands the ticked rows of a grid to the separate text-message sender: their
// names and numbers go into the recipient list ExternTelNo.txt in the
// sender's folder (windows-949 text, one "name,number" line per number,
// CR LF), and the sender is started with the list's path.

// The sender's program file name.
QString SenderProgramName();
// True when the sender was started.
bool TransFromSpread(SpreadGrid *grid, int tickCol, int nameCol, int numCol);
// The sender's folder: the program folder when the sender is there, else the
// folder the sender keeps in its settings; "" after a message when neither
// holds it.
QString FindSenderFolder();
// Writes the list; false when the user cancelled at the duplicate question or
// the file could not be written.
bool CreateTelListFile(SpreadGrid *grid, const QString &path, int tickCol, int nameCol, int numCol);
// True when the number (blanks around it trimmed) has been written already in
// the list being written.
bool IsTelListed(const QString &number);
