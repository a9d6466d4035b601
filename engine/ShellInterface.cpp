/*
 * Defines gShell, which stays null until a shell is assigned to it.
 */
#include "engine/ShellInterface.h"

ShellInterface* gShell = nullptr;
