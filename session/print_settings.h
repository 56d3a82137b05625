// The printed page's settings, kept beside the program in the settings file
// ("init.ini", section "rotab") like the window's: "team" the team's name,
// "stamps" the captions of the stamp boxes joined by "・". Both are CP932,
// written in quotes so that blanks at their ends stay theirs; empty or
// missing, the page shows no name and no boxes.
#pragma once

#include <string>
#include <vector>

#include "core/roster_model.h"
#include "print/page_model.h"

namespace rotab {

// The most stamp boxes a page holds beside its title.
inline constexpr std::size_t kMostStampBoxes = 5;

// The settings as the file has them; a file that can't be read gives none
// (the start-up has told the user why). Captions beyond kMostStampBoxes and
// empty ones are left out.
PrintOptions ReadPrintOptions(const Roster& roster);

// Writes both settings in one replacement of the file. Raises the write
// error ("%s に書き込めません"); the file is then as it was.
void WritePrintOptions(const Roster& roster, const PrintOptions& options);

// The captions of a "・"-joined text (CP932), each without the blanks at its
// ends, empty ones left out; and the text of captions, joined again.
std::vector<std::string> SplitStampCaptions(const std::string& text);
std::string JoinStampCaptions(const std::vector<std::string>& captions);

// A CP932 text without the blanks (spaces, tabs, ideographic spaces) at its ends.
std::string WithoutEndBlanks(std::string text);

}  // namespace rotab
