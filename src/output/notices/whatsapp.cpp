#include "output/notices/whatsapp.h"

#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/report_render.h"

namespace vemo::output::notices {

namespace {

using table::value;

// The party's mobile and name from actmst by code, the area left on its row.
std::pair<std::string, std::string> party_of(table::session& s, const std::string& code) {
  table::area& act = data::open(s, "actmst");
  const bool was_eof = act.eof();
  const uint32_t at = act.recno();
  const std::string key = base::alltrim(code);
  std::pair<std::string, std::string> out;
  if (act.locate(
          [&](const table::area& r) { return base::alltrim(r.get("am_code").text()) == key; }))
    out = {act.text("am_mobile"), act.text("am_name")};
  if (!was_eof) act.go(at);
  return out;
}

// Writes the PDF and copies it into the local folder of the cloud drive.
std::optional<whatsapp_target> write_and_copy(
    table::session& s, runtime::messages& msg, const whatsapp_settings& w, const std::string& party,
    const std::string& prefix, const std::function<void(const std::string&)>& write) {
  whatsapp_target t;
  std::string name;
  std::tie(t.tomob, name) = party_of(s, party);
  t.flnm = prefix + "-" + party_part(name) + ".pdf";
  if (w.local.empty()) {
    msg.box("Google Drive Folder in Pc Not Set in Whatsapp Setting, File Not Copied", {},
            runtime::buttons::ok, runtime::icon::stop);
    return std::nullopt;
  }
  const std::filesystem::path file = base::to_host("\\xlsfile\\" + t.flnm);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  write(file.string());
  std::string local = w.local;
  if (local.back() != '\\' && local.back() != '/') local.push_back('\\');
  const std::filesystem::path folder = base::to_host(local);
  const std::filesystem::path copy = folder / t.flnm;
  std::filesystem::remove(copy, ec);
  ec.clear();
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    msg.box("File Not Copied to " + local + " : " + ec.message(), {}, runtime::buttons::ok,
            runtime::icon::stop);
    return std::nullopt;
  }
  return t;
}

}  // namespace

whatsapp_settings read_whatsapp(table::session& s, const platform::credentials& cred) {
  whatsapp_settings w;
  table::area* st = data::open_if_exists(s, "stamp");
  if (!st || st->column("what_token") < 0) return w;
  st->go_top();
  if (st->eof()) return w;
  w.token = base::alltrim(cred.reveal(st->get("what_token").text()));
  w.local = st->text("what_local");
  w.path = st->text("what_path");
  w.mobile = st->text("what_mob");
  w.footer = st->text("what_foot");
  return w;
}

void write_whatsapp(table::session& s, const platform::credentials& cred,
                    const whatsapp_settings& w) {
  table::area& st = data::open(s, "stamp");
  st.go_top();
  if (st.eof()) st.append_blank();
  st.replace({{"what_token", value(cred.protect(base::alltrim(w.token)))},
              {"what_local", value(w.local)},
              {"what_path", value(base::alltrim(w.path))},
              {"what_mob", value(w.mobile)},
              {"what_foot", value(w.footer)}});
  st.flush();
}

std::string party_part(const std::string& name) {
  std::string out;
  for (char c : base::alltrim(name)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) continue;
    switch (c) {
      case ' ':
      case '/':
      case '\\':
      case '<':
      case '>':
      case ':':
      case '"':
      case '|':
      case '?':
      case '*':
        continue;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string clean_mobile(const std::string& mobile) {
  std::string out;
  for (char c : mobile)
    if (c != ' ' && c != '-') out.push_back(c);
  return out;
}

std::optional<whatsapp_target> prepare_whatsapp(table::session& s, runtime::messages& msg,
                                                const platform::credentials& cred,
                                                const whatsapp_job& job) {
  const whatsapp_settings w = read_whatsapp(s, cred);
  if (w.token.empty()) {
    msg.box(not_enabled, {}, runtime::buttons::ok);
    return std::nullopt;
  }
  return write_and_copy(s, msg, w, job.party, job.prefix, job.write_pdf);
}

std::optional<std::string> whatest_layout(const std::string& kind, const std::string& prnstyle) {
  if (base::alltrim(kind) == "E") return "export";
  const std::string st = base::upper(base::alltrim(prnstyle));
  if (st == "1" || st == "5" || st == "6" || st == "7") return "invprn" + st;
  if (st == "P2") return "ppprn1";
  if (st == "EX") return "exprn1";
  if (st == "HF") return "hfprn1";
  if (st == "ES") return "esprn1";
  if (st == "T1") return "t1prn1";
  if (st == "T2") return "t1prn2";
  return std::nullopt;
}

std::string copy_note(const std::string& kind, int copy) {
  if (base::alltrim(kind) == "V" && copy == 1)
    return "\"INPUT TAX CREDIT IS AVAILABLE TO A TAXABLE PERSON AGAINST THIS COPY ONLY\"";
  return "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";
}

std::optional<whatsapp_target> prepare_whatest(table::session& s, runtime::messages& msg,
                                               const platform::credentials& cred,
                                               const whatest_job& job) {
  const whatsapp_settings w = read_whatsapp(s, cred);
  if (w.token.empty()) {
    msg.box(not_enabled, {}, runtime::buttons::ok);
    return std::nullopt;
  }
  const auto layout = whatest_layout(job.kind, data::setting(s, "printset", "prnstyle"));
  if (!layout) {
    msg.box("Print Style " + data::setting(s, "printset", "prnstyle") + " Has No Pdf For Whatsapp",
            {}, runtime::buttons::ok, runtime::icon::stop);
    return std::nullopt;
  }
  std::vector<std::string> captions;
  for (const char* c : {"fst_copy", "snd_copy", "trd_copy", "frt_copy"})
    captions.push_back(data::setting(s, "printset", c));
  const std::string prncopy = platform::copy_caption(job.scopy, captions);
  const std::string flag = copy_note(job.kind, job.scopy);
  return write_and_copy(s, msg, w, job.party, job.prefix, [&](const std::string& path) {
    job.write_pdf(*layout, prncopy, flag, path);
  });
}

query whatsapp_query(const std::string& token, const std::string& mobile, const std::string& link,
                     const std::string& message, const std::string& footer) {
  return {
      {"key", base::alltrim(token)},
      {"mob", "91" + base::alltrim(mobile)},
      {"msg", base::alltrim(link) + "  " + base::alltrim(message) + " " + base::alltrim(footer)}};
}

}  // namespace vemo::output::notices
