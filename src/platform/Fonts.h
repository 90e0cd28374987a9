#pragma once

// Maps the Windows font names the forms use to the installed Korean fonts.
void InstallFontSubstitutions();
