#pragma once

// Leaving a run before or after its end, from the pause menu, the title screen or the ending.

// Back to the title screen as the ending's follow-up goes there: the cursor free and shown, then
// "Home" loaded (at the end of the frame).
void ReturnToTitle();

// Writes the saved values to their file and asks the game to end: the main loop stops before
// the next frame and the process exits with status 0. Asking twice changes nothing more; a save
// that fails is a warning, and the game still ends.
void QuitGame();
