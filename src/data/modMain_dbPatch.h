#pragma once

// Brings the database schema to the program's version; false when it failed.
bool DBVerUp();
bool ChkDBpatch_SUB(int ver);
