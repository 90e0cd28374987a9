// Save and delete paths of the cash book and buildings.
#include "HeldSaves.h"

QList<SavePath> officeSavePaths()
{
    QList<SavePath> paths;
    return paths;
}
