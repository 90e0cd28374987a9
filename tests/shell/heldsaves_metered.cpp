// Save and delete paths of meter readings, bills, collections and tenant changes.
#include "HeldSaves.h"

QList<SavePath> meteredSavePaths()
{
    QList<SavePath> paths;
    return paths;
}
