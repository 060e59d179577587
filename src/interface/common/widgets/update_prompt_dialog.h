#pragma once

// Installs the update prompt's presentation: its dialog drawn as a prompt, its link opened in the
// system's browser or store.
void installUpdatePromptDialog();
