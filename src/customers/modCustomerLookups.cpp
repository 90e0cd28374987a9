#include "customers/modCustomerLookups.h"

#include "customers/frmZipcode.h"
#include "data/modMainFunction.h"

void InstallCustomerLookups()
{
    SetZipcodeSearch(&frmZipcode::Find);
}
