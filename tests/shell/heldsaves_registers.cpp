// Save and delete paths of customers, suppliers, products, staff, banks, groups and the settings.
#include "HeldSaves.h"

QList<SavePath> registerSavePaths()
{
    QList<SavePath> paths;
    return paths;
}
