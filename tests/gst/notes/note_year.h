#pragma once
// A year of the installation's template (sale_year) for the sale-side notes: a
// company of Delhi (GSTIN 07...), parties, sale types and helpers that store
// notes, bills, challans and legs.
#include <string>

#include "gst/notes/note.h"
#include "gst/sales/sale_year.h"
#include "runtime/scripted_messages.h"

namespace vemo::gst::testing {

// Answers every message box with its first button and keeps what was shown.
class answering : public runtime::scripted_messages {
 public:
  // The messages shown since the last call, as "alert:text" or "box:text", ";" between.
  std::string said() {
    std::string out;
    for (const runtime::shown& m : log())
      out += std::string(out.empty() ? "" : ";") +
             (m.what == runtime::shown::kind::alert ? "alert:" : "box:") + m.text;
    clear();
    return out;
  }

 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

struct note_year : sale_year {
  explicit note_year(const std::string& prefix) : sale_year(prefix) {
    ctx.company.org_gstin = "07AAACA1234A1Z5";
    ctx.year.org_fy = "2024-2025";
  }
  void note(const std::string& kind, long num, base::date d, const changes& more = {}) {
    changes c = {{"im_vr", kind},
                 {"im_num", value(static_cast<long long>(num))},
                 {"im_date", d},
                 {"im_bc", "B"}};
    c.insert(c.end(), more.begin(), more.end());
    area("srmst").append(c);
  }
  void leg(const std::string& acode, const std::string& dc, const char* amt) {
    area("vou_trn").append({{"vou_acode", acode},
                            {"vou_dc", dc},
                            {"vou_amt", decimal::parse(amt)},
                            {"vou_date", base::date(2024, 5, 1)},
                            {"vou_type", "JV"},
                            {"vou_no", value(1)}});
  }
};

}  // namespace vemo::gst::testing
