// Numbered messages from the message table, and the empty hooks through
// which the shared routines hand texts and events to the program.
#pragma once

#include <string_view>

namespace dorva {

// Numbers 500..899 are fatal and end the run after their line; the others,
// the warnings of the 900s included (920..925), return after it.
constexpr int MSGFATAL = 499;
constexpr int MSGWARN9 = 900;
bool message_is_fatal(int n);

// Writes message n on the message unit; returns after a warning, ends the
// run after a fatal message.
void MSGOUT(int n);
// The text of message n ("Consult manual" when the table has none).
std::string_view message_text(int n);

int NULMSG(std::string_view text);
int NULHKA(int arg);
int NULHKB();

}  // namespace dorva
