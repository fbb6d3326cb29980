#pragma once
// Report output: how text reports and bills are printed, shown or sent.
#include <string>

namespace vemo::runtime {

struct output_vars {
  std::string raw_print;  // raw print command setting (arguments; empty: "lp -o raw")
  int fnt = 0;            // font size of the report viewer `display`
  std::string psf;        // output of a text report: "S" screen
  bool pdfscr = false;    // the GST print form writes the bill's PDF without asking
  bool sendwhat = false;  // the GST print form sends the bill by WhatsApp
  std::string prefixinv;  // printed reference of the document being printed
  bool prnfoot = false;   // the report layouts' footer flag (chkfoot, chkfoot1)
};

}  // namespace vemo::runtime
