// X driver: the dialog text area, a ring of typed lines drawn in the bottom
// left corner of the window.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

constexpr int XD_DLG_LAST = XD_DLG_WIDTH - 1;  // last column a cursor may take (82)

DialogArea& dlg() { return xd_dialog; }

// Fills the ring line with spaces and puts the prompt at its start. The line's length is left
// alone, so the caller sets it afterwards.
void blank_line(int i) {
  DialogArea& a = dlg();
  auto& t = a.text[static_cast<std::size_t>(i)];
  t.fill(' ');
  std::memcpy(t.data(), a.prompt.data(), static_cast<std::size_t>(a.prompt_length));
}

// The cursor is an ordinary character stored in the line, so lengths count it and typing or
// newline has to overwrite it.
void put_cursor() {
  DialogArea& a = dlg();
  a.text[static_cast<std::size_t>(a.current)][static_cast<std::size_t>(a.column)] = a.cursor;
}

// Current and top lines move on; the new line holds the prompt and the cursor.
void start_new_line() {
  DialogArea& a = dlg();
  a.current = (a.current + 1) % XD_DLG_LINES;
  // Top moves in step with current, so the visible window keeps its distance from the line being
  // typed. Once the ring has gone round, the new line overwrites the oldest one.
  a.top = (a.top + 1) % XD_DLG_LINES;
  blank_line(a.current);
  a.length[static_cast<std::size_t>(a.current)] = a.prompt_length + 1;
  a.column = a.prompt_length;
  put_cursor();
}

}  // namespace

void xddialog() {
  DialogArea& a = dlg();
  if (xd.open) {
    if (const char* v = xd_resource("dialog-icolor")) a.colour = std::atoi(v);
    if (const char* v = xd_resource("dialog-charHeight")) {
      char* end = nullptr;
      float h = std::strtof(v, &end);
      // A value that does not begin with a number leaves the height as it was.
      if (end != v) a.char_height = h;
    }
    if (const char* v = xd_resource("dialog-prompt"))
      a.prompt = std::string(v).substr(0, XD_DLG_PROMPT);
    if (const char* v = xd_resource("dialog-cursor"); v != nullptr && *v != '\0') {
      // A value starting with a digit is a character code: "65" gives 'A'. Other values supply
      // their first character.
      if (std::isdigit(static_cast<unsigned char>(*v)))
        a.cursor = static_cast<char>(std::atoi(v) & 0xFF);
      else
        a.cursor = *v;
    }
  }
  a.max_count = std::max(a.max_count, 2);
  a.prompt = a.prompt.substr(0, XD_DLG_PROMPT);
  a.prompt_length = static_cast<int>(a.prompt.size());
  a.set_up = true;
  xddreset();
}

void xddreset() {
  DialogArea& a = dlg();
  a.prompt_length = static_cast<int>(std::min<std::size_t>(a.prompt.size(), XD_DLG_PROMPT));
  for (int i = 0; i < XD_DLG_LINES; ++i) {
    blank_line(i);
    a.length[static_cast<std::size_t>(i)] = a.prompt_length;
  }
  a.top = 0;
  a.current = std::max(a.count - 1, 0);
  a.column = a.prompt_length;
  put_cursor();
  a.length[static_cast<std::size_t>(a.current)] = a.prompt_length + 1;
}

void xddchar(std::int16_t character) {
  DialogArea& a = dlg();
  a.text[static_cast<std::size_t>(a.current)][static_cast<std::size_t>(a.column)] =
      static_cast<char>(character);
  // The cursor's place already counts in the length; the character takes it.
  if (character != 13) {
    // While a line is being typed its length is column + 1. With a prompt of 2, the first
    // character goes to column 2, the cursor to column 3, and the length from 3 to 4. A character
    // in column 82 leaves no room for a cursor, so a new line starts.
    ++a.column;
    if (a.column <= XD_DLG_LAST) {
      put_cursor();
      ++a.length[static_cast<std::size_t>(a.current)];
      return;
    }
  }
  start_new_line();
}

void xddnewline() {
  DialogArea& a = dlg();
  // Takes the cursor out of the finished line and out of its length before the ring moves on.
  a.text[static_cast<std::size_t>(a.current)][static_cast<std::size_t>(a.column)] = ' ';
  --a.length[static_cast<std::size_t>(a.current)];
  start_new_line();
}

void xddbackspace() {
  DialogArea& a = dlg();
  // The prompt cannot be erased; at its end the bell sounds instead.
  if (a.column <= a.prompt_length) {
    xdbell();
    return;
  }
  auto& t = a.text[static_cast<std::size_t>(a.current)];
  t[static_cast<std::size_t>(a.column)] = ' ';
  --a.column;
  t[static_cast<std::size_t>(a.column)] = a.cursor;
  --a.length[static_cast<std::size_t>(a.current)];
}

void xddback() {
  DialogArea& a = dlg();
  a.top = a.top == 0 ? XD_DLG_LINES - 1 : a.top - 1;
}

void xddforward() {
  DialogArea& a = dlg();
  // The view stops once its bottom line is the one being typed.
  if ((a.top + a.count - 1) % XD_DLG_LINES == a.current) {
    xdbell();
    return;
  }
  a.top = (a.top + 1) % XD_DLG_LINES;
}

void xddredraw(int flag) {
  DialogArea& a = dlg();
  if (!a.set_up || !xd.open || xd.held3) return;
  int colour = xdgetcolor();
  int size = xd.font;
  // Flag 0 draws the same text in entry 0, black like the background, which wipes it.
  xdcolor(flag != 0 ? XD_COLOUR_BASE + a.colour : XD_COLOUR_BASE);
  xdcharsize(a.char_height);
  int h = xdtextheight();
  for (int i = 0; i < a.count; ++i) {
    int line = (a.top + i) % XD_DLG_LINES;
    // xdtext moves the text position, so it is put back after each line.
    std::int16_t keep_x = xd.tx, keep_y = xd.ty;
    xdtextpos(static_cast<float>(h), static_cast<float>((a.count - i) * h));
    xdtext(std::string_view(a.text[static_cast<std::size_t>(line)].data(), XD_DLG_WIDTH),
           a.length[static_cast<std::size_t>(line)]);
    xd.tx = keep_x;
    xd.ty = keep_y;
  }
  xdcolor(colour);
  xd_restore_font(size);
}

void xddlines(int lines) {
  DialogArea& a = dlg();
  if (lines == a.count || lines > a.max_count || lines < 1) return;
  // The old lines must be wiped while count and top still describe where they were drawn.
  xddredraw(0);
  a.count = lines;
  // Keeps the current line at the bottom. With current 1 and 4 lines, top is -2 and wraps to the
  // second last ring line.
  a.top = a.current - lines + 1;
  if (a.top < 0) a.top += XD_DLG_LINES;
  xddredraw(1);
}

void xddline(std::string_view text, int length) {
  DialogArea& a = dlg();
  int n = std::clamp(length, 0, static_cast<int>(text.size()));
  // With a prompt of 2 at most 80 characters fit, in columns 2 to 81.
  n = std::min(n, XD_DLG_LAST - a.prompt_length);
  blank_line(a.current);
  std::memcpy(a.text[static_cast<std::size_t>(a.current)].data() + a.prompt_length, text.data(),
              static_cast<std::size_t>(n));
  a.length[static_cast<std::size_t>(a.current)] = a.prompt_length + n;
  start_new_line();
}

}  // namespace dorva
