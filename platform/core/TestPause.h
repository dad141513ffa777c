// A pause that tests can ask for at named moments of a save or a read, to act on the files
// (swap one for a link, change it, kill the process) at exactly that moment. Inert unless
// GLYNDORA_TEST_PAUSE names the moment ("<moment> <folder>"); the folder then holds two
// named pipes: the process writes the moment's name into "reached", then waits until
// "go" is opened for writing and closed.
#pragma once

void TestPause(const char* moment);
