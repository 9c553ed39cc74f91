#pragma once
// The program's life on an application object that the toolkit has made: start-up, the message
// loop, and (through the main form's close) the end.

// Sets the title and makes the three forms, the main window first.
void StartQuiletta();
// StartQuiletta, then the message loop until the main window closes or the session ends.
int RunQuiletta();
