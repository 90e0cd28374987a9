#pragma once

// Keeps memory that the program frees for its next use instead of handing it
// back to the system at once. Opening a list of tens of thousands of rows
// allocates tens of megabytes; on machines where the first touch of fresh
// memory is slow (virtual machines), giving it back after every list would
// make each opening pay for it again. Called once at start.
void KeepFreedMemory();
