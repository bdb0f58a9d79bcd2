#pragma once
// Playing a short sound file when the desktop can, and staying silent when it cannot
// (no sound player, no display, no file).
#include <functional>
#include <string>

// Plays a WAV file with the desktop's sound player (PulseAudio, PipeWire or ALSA, the
// first found). With espera it returns once the sound has ended, or after a few seconds
// at most. False when nothing was played.
bool reproduce_sonido(const std::string& archivo, bool espera);

// Tests replace the player; an empty function restores the desktop's.
void fija_reproductor(std::function<bool(const std::string& archivo, bool espera)> reproductor);
