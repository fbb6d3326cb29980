#pragma once
// The print data of the purchase print `gprintp2`, on the document `purmst`
// stands on and its lines in `purtmp`: the document's and the party's values,
// the rate rows of `taxcalc` (from the distinct rates of `tmptax`), the summary
// lines `ad`, the net amount in words, the copy captions, the layout
// (`gpurprn2` when present, else `gpurprn1`) and the mail's values.
//
// The layouts read IM_*, AM_*, RUPEES, AGFORM, PRNCOPY, the summary lines as
// AD_1 ... AD_<ADCOUNT> and as one text ADTEXT (a line each), over `purtmp`.
// `ad` holds every line the document needs: at least 16, past 16 when the
// charges and rate rows need more.
#include <map>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::purchase {

// "Screen" labels the second discount "DISCOUNT", "Print" "LESS DISCOUNT".
enum class print_to { screen, paper };

struct purchase_print {
  std::map<std::string, table::value> vars;
  std::vector<std::string> ad;
  std::string layout;     // gpurprn2 or gpurprn1
  std::string pdf_name;   // "PURCHASE.pdf" (gpurprn2) or "purchase.pdf"
  std::string recipient;  // the party's am_email, trimmed
  std::string subject;    // "P.VNO " + im_bno in 16 + " Dated " + im_date
};

inline constexpr const char* mail_text = "Open This file in ADOBE READER";
inline constexpr const char* enter_valid_copy = "Enter Valid Copy ";

// The preparation of both buttons. `layout_folder`: where gpurprn2 is looked for.
// Makes tmptax, refills taxcalc (made when missing), and makes the empty
// one-column `tmpbill`; leaves purtmp selected on its first line.
purchase_print purchase_print_data(table::session& s, const runtime::context& ctx, print_to to,
                                   const std::string& layout_folder);

// The caption of "Screen" by the "Copy" box: 1 to 3 their captions, else empty.
std::string screen_caption(int copy);
// The captions of "Print" from copy `first` to `last` (none when last < first):
// above 3 a copy keeps the caption before it in the run.
std::vector<std::string> print_captions(int first, int last);

}  // namespace vemo::gst::purchase
