#include "edocs/einvoice/operations.h"

#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

std::string current(table::session& s, const char* col, doc_kind kind) {
  table::area* b = s.find(doc_table(kind));
  return b ? column_text(*b, col) : std::string();
}

}  // namespace

upload_outcome upload_bill(bill_call& c, const api_account& a, bool with_eway) {
  upload_outcome o;
  auto folder = einvoice_folder(c.s, c.ctx, c.kind);
  std::string body;
  if (std::filesystem::exists(folder / einv_file)) body = api_body(read_whole(folder / einv_file));
  irn_result r = c.prov.generate(a, body, with_eway);
  write_whole(folder / (c.kind == doc_kind::note ? "CDIRN.json" : "IRN.json"), r.reply);
  auto store_bill = [&](table::session& s,
                        const std::vector<std::pair<std::string, std::string>>& cols) {
    store_doc(s, c.kind, cols);
  };
  if (r.success) {
    std::vector<std::pair<std::string, std::string>> cols = {{"im_irn", r.irn},
                                                             {"im_irnack", r.ack}};
    if (with_eway && !r.ewb.empty()) cols.emplace_back("im_eway", r.ewb);
    store_bill(c.s, cols);
    o.stored = true;
  } else if (r.duplicate) {
    store_bill(c.s, {{"im_irn", r.irn}, {"im_irnack", r.ack}});
    o.stored = true;
    o.listed = reply_lines(r.reply);
  } else if (r.status_one) {
    // Status 1 without an IRN of 64 characters: nothing to list; the caller
    // says "E-INVOICE IRN Empty" when the bill has none.
  } else {
    o.listed = reply_lines(r.reply);
  }
  if (current(c.s, "im_irn", c.kind).empty()) {
    o.irn_empty = true;
    if (c.kind == doc_kind::bill) write_whole(eway_folder(c.s, c.ctx) / "IRN.JSON", r.reply);
  }
  return o;
}

cancel_outcome cancel_bill_irn(bill_call& c, const api_account& a, const std::string& irn) {
  cancel_outcome o;
  auto folder = einvoice_folder(c.s, c.ctx, c.kind);
  std::string body = irn_cancel_body(irn, c.kind == doc_kind::note ? "1" : "2");
  write_whole(folder / "canirn.json", body);
  cancel_result r = c.prov.cancel_irn(a, body);
  write_whole(folder / "Caneinv.json", r.reply);
  if (r.success) {
    o.mark = "Cancel Date: " + r.date;
    store_doc(c.s, c.kind, {{"im_irn", o.mark}});
    o.cancelled = true;
  }
  o.listed = reply_lines(r.reply);
  return o;
}

cancel_outcome cancel_bill_eway(bill_call& c, const api_account& a, const std::string& eway_box) {
  std::string number = leading_digits(eway_box);
  if (number.empty()) throw base::failure("E-way Not Generated.... Hence Can't Cancelled");
  cancel_outcome o;
  auto folder = eway_folder(c.s, c.ctx, c.kind);
  std::string body = eway_cancel_body(number);
  write_whole(folder / "caneway.JSON", body);
  cancel_result r = c.prov.cancel_eway(a, body);
  write_whole(folder / "canewb.json", r.reply);
  if (r.success) {
    o.mark = (number + " Cancel: " + r.date).substr(0, 35);
    store_doc(c.s, c.kind, {{"im_eway", o.mark}});
    o.cancelled = true;
  } else {
    o.listed = reply_lines(r.reply);
  }
  return o;
}

eway_outcome eway_through_irn(bill_call& c, const api_account& a, const eway_irn_input& in) {
  eway_outcome o;
  auto folder = eway_folder(c.s, c.ctx, c.kind);
  std::string body = eway_irn_body(in, c.kind);
  write_whole(folder / "ewayirn.json", body);
  eway_result r = c.prov.eway_by_irn(a, body);
  write_whole(folder / "geneway.json", r.reply);
  if (r.success) {
    store_doc(c.s, c.kind, {{"im_eway", r.ewb}});
    o.stored = true;
    o.ewb = r.ewb;
  } else {
    o.listed = reply_lines(r.reply);
  }
  return o;
}

namespace {

print_outcome print_eway(bill_call& c, const std::string& user, const std::string& token,
                         const std::string& eway_box, bool detail,
                         const std::filesystem::path& target = {}) {
  print_outcome o;
  std::string got =
      c.prov.get_eway(alltrim(c.ctx.company.org_gstin), user, token, alltrim(eway_box));
  // An error reply is shown, not sent to be printed.
  if (base::contains("ERROR", base::upper(got))) {
    o.listed = reply_lines(got);
    return o;
  }
  std::string pdf = c.prov.print_eway(alltrim(c.ctx.company.org_gstin), detail, got);
  if (!pdf.starts_with("%PDF")) {
    o.listed = reply_lines(pdf);
    return o;
  }
  o.pdf = !target.empty() ? target
                          : eway_folder(c.s, c.ctx, c.kind) / (detail ? "Ewaydet.pdf" : "Eway.pdf");
  write_whole(o.pdf, pdf);
  return o;
}

}  // namespace

print_outcome print_bill_eway(bill_call& c, const platform::credentials& cred,
                              const std::string& eway_box, bool detail) {
  eway_login login = read_eway_login(c.s, cred);
  return print_eway(c, login.user, login.token, eway_box, detail);
}

print_outcome print_eway_into(bill_call& c, const platform::credentials& cred,
                              const std::string& eway_box, bool detail,
                              const std::filesystem::path& pdf) {
  eway_login login = read_eway_login(c.s, cred);
  return print_eway(c, login.user, login.token, eway_box, detail, pdf);
}

print_outcome print_note_eway(bill_call& c, const api_account& a, const std::string& eway_box) {
  return print_eway(c, "API_" + alltrim(a.user), a.token, eway_box, false);
}

}  // namespace vemo::edocs
