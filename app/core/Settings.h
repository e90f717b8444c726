#pragma once

#include <QString>

class FileHistory;
class ComCenter;

// The robot address the history starts with when the settings name none.
constexpr const char* defaultRobotAddress = "192.168.10.1";

// The user's settings, one process-wide value each; read once at start, written at exit.
// The language to start in: a language ("de") or a locale's name ("de_DE"); the interface
// runs in interfaceLanguage (AppGlobals.h) until the next start.
extern QString language;
extern int canvasWidth;
extern int canvasHeight;
extern int defaultStepMode;
extern int windowWidth;
extern int windowHeight;
extern int windowX;
extern int windowY;
extern int splitPosition;
extern bool windowMaximized;
extern bool demoMode;

// The most attributes a settings file holds in all. The address history, one attribute an
// address, is the only long list in it; at this bound libxml2 parses a file in about 0.1 s,
// where its cost grows with the square of an element's attributes.
constexpr int settingsAttributeBound = 4096;

// Canvas sizes a settings file may ask for.
constexpr int minimumCanvasSize = 200;
constexpr int maximumCanvasSize = 20000;

// The language a language or locale name stands for: "de_DE" and "de_AT.UTF-8" give "de".
QString languageCode(const QString& name);

// <per-user configuration folder>/KelmarisView/drasvel.ini; creates the folder.
void initSettingsPath();
void setDefaultSettings();
// Only a regular file is read. One that does not parse cleanly, or is refused unparsed, is
// kept beside it as drasvel.ini.bad, since the exit writes over it. An address history
// longer than the bound allows loses its oldest addresses; the rest of the file is read.
// An empty address history gets the default address, unless a file there gave no document:
// could not be read, was refused unparsed, or held no element.
void readSettings(ComCenter& robot, FileHistory& history);
// What the user is told once the main window is up: the settings file could not be read,
// was damaged or refused, so defaults are used, or its address history was shortened; in
// the language installed when asked. Empty after a clean read; set by readSettings.
QString settingsNotice();

// How a failure to write the settings is reported: a warning box, or, when the program
// ends on a termination request, a line on standard error that keeps nothing waiting.
enum class SettingsFailureReport { MessageBox, StandardError };
// Writes through a new file renamed over the old one, never over anything but a regular
// file; on failure reports it with the reason and returns false, keeping the old file. The
// address history is written whole, or its most recent addresses as far as the bound allows.
bool writeSettings(const ComCenter& robot, const FileHistory& history,
                   SettingsFailureReport report = SettingsFailureReport::MessageBox);
