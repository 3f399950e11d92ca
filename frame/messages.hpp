// Numbered messages from the message table, and the empty hooks through
// which the shared routines hand texts and events to the program.
#pragma once

#include <string_view>

namespace dorva {

constexpr int MSGFATAL = 499;  // numbers above it end the run after their line

// Writes message n on the message unit; returns for n up to 499, ends the
// run for larger numbers.
void MSGOUT(int n);
// The text of message n ("Consult manual" when the table has none).
std::string_view message_text(int n);

int NULMSG(std::string_view text);
int NULHKA(int arg);
int NULHKB();

}  // namespace dorva
