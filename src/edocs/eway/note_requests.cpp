/*
 * Sends and cancels the e-way bill of a sale or purchase note through an eway_provider and writes
 * the outcome to the document's im_eway. The eway_doc passed in picks the folder, the file names,
 * the stored width and the cancel mark, while the row written follows from the session. Generating
 * needs a request body already on disk; cancelling builds its own from the digits in the box. A
 * provider's refusal comes back as listed lines, a missing body or number as a thrown failure.
 */
#include "edocs/eway/note_requests.h"

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/reply.h"
#include "edocs/eway/ewaycr.h"
#include "edocs/eway/ewaydeb.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

std::vector<std::string> listed(const std::string& reply) {
  std::vector<std::string> out = reply_lines(reply);
  for (auto& l : out) l = l.substr(0, 150);
  return out;
}

// Only a bill and a purchase note are told apart by name; any other value takes the sale note's
// row, so a challan must not be passed.
void store_number(table::session& s, eway_doc d, const std::string& text) {
  if (d == eway_doc::purchase_note)
    store_row(s, purchase_note_row(s), {{"im_eway", text}});
  else
    store_doc(s, d == eway_doc::bill ? doc_kind::bill : doc_kind::note, {{"im_eway", text}});
}

// A file of the folder, found ignoring case; the name given when there is none.
std::filesystem::path in_folder(const std::filesystem::path& folder, const std::string& name) {
  return base::find_file(folder, name).value_or(folder / name);
}

}  // namespace

std::filesystem::path note_eway_folder(table::session& s, const runtime::context& ctx, eway_doc d) {
  if (d == eway_doc::sale_note) return sale_note_folder(s, ctx);
  if (d == eway_doc::purchase_note) return purchase_note_folder(s, ctx);
  return eway_folder(s, ctx);
}

std::string note_body_name(eway_doc d) {
  return d == eway_doc::purchase_note ? "ewayapi.JSON" : "Ewayapi.JSON";
}

// The number goes in without quotes, as a JSON number, so it must be nonempty digits;
// cancel_note_eway tests that first.
std::string eway_web_cancel_body(const std::string& ewb_digits) {
  return "{\r\n\"ewbNo\":" + ewb_digits + ",\r\n\"cancelRsnCode\":3,\r\n" +
         "\"cancelRmrk\":\"Data Entry mistake\"\r\n}";
}

eway_generated generate_note_eway(table::session& s, const runtime::context& ctx,
                                  const eway_provider& p, const eway_account& a, eway_doc d) {
  eway_generated g;
  const std::filesystem::path folder = note_eway_folder(s, ctx, d);
  const auto body_file = base::find_file(folder, note_body_name(d));
  if (!body_file)
    throw base::failure("The request body " + (folder / note_body_name(d)).string() +
                        " is not there: make it first with \"Make eway with API\"");
  eway_result r = p.generate(alltrim(ctx.company.org_gstin), a, read_whole(*body_file));
  // On a refusal im_eway and the reply file of an earlier run stay as they were.
  if (!r.success) {
    g.listed = listed(r.reply);
    return g;
  }
  // The form gets 15 characters for both kinds, but a sale note stores 35: a 12-digit number is
  // shown after 3 blanks and stored after 23.
  g.shown = base::padl(r.ewb, 15);
  store_number(s, d, base::padl(r.ewb, d == eway_doc::purchase_note ? 15 : 35));
  // An existing reply file is reused whatever the case of its name, so a case-sensitive disk does
  // not gather two of them.
  write_whole(in_folder(folder, d == eway_doc::purchase_note ? "ewayno.json" : "ewayno.JSON"),
              r.reply);
  g.stored = true;
  return g;
}

eway_cancelled cancel_note_eway(table::session& s, const runtime::context& ctx,
                                const eway_provider& p, const eway_account& a,
                                const std::string& eway_box, eway_doc d) {
  const std::string number = leading_digits(alltrim(eway_box));
  if (number.empty()) throw base::failure("E-way Not Generated.... Hence Can't Cancelled");
  eway_cancelled c;
  cancel_result r = p.cancel_web(alltrim(ctx.company.org_gstin), a, eway_web_cancel_body(number));
  if (r.success) {
    c.mark = d == eway_doc::purchase_note ? (alltrim(eway_box) + " Cancel " + r.date).substr(0, 20)
                                          : alltrim(eway_box) + " Cancelled ";
    store_number(s, d, c.mark);
    c.cancelled = true;
  }
  c.listed = listed(r.reply);
  return c;
}

}  // namespace vemo::edocs
