#include "edocs/einvoice/forms/replies.h"

#include "base/codepage.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "edocs/names.h"
#include "platform/forms/registry.h"

namespace vemo::edocs {

void make_alert_cursor(table::session& s) {
  s.create_cursor("alert", data::layout({{"note", 'C', 200}}));
}

void clear_alert(table::session& s) {
  if (table::area* a = s.find("alert"))
    a->zap();
  else
    make_alert_cursor(s);
}

void show_listed(platform::program& prog, table::session& s, QWidget* caller,
                 const std::vector<std::string>& lines) {
  if (!s.find("alert")) make_alert_cursor(s);
  table::area& a = *s.find("alert");
  for (const auto& l : lines) {
    // The reply's text in the cursor's bytes; a character it cannot hold is a "?".
    std::string bytes;
    for (size_t i = 0; i < l.size();) {
      size_t n = 1;
      unsigned char c = static_cast<unsigned char>(l[i]);
      if (c >= 0xC0) n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      auto one = base::from_utf8(l.substr(i, n), a.codepage());
      bytes += one ? *one : "?";
      i += n;
    }
    a.append({{"note", table::value(bytes.substr(0, 200))}});
  }
  a.go_top();
  if (prog.forms().has(names::err)) {
    prog.forms().open(names::err, caller);
    return;
  }
  std::string text;
  a.scan([&](table::area& r) {
    text += base::to_utf8(base::rtrim(r.get("note").text()), r.codepage()) + "\n";
  });
  a.go_top();
  prog.msg().box(text, "Error Form", runtime::buttons::ok);
}

}  // namespace vemo::edocs
