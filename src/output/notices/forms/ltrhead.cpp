#include "output/notices/forms/ltrhead.h"

#include <filesystem>

#include "base/date.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "output/notices/envelopes.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_ltrhead.h"

namespace vemo::output::notices {

namespace {

using table::value;

constexpr const char* pdf_file = "\\xlsfile\\ltrhead.pdf";

// The code page of `name` when it is open (the program's otherwise): the
// header and footer are setup's text, the letter stamp's.
base::codepage codepage(table::session& s, const char* name) {
  table::area* a = s.find(name);
  return a ? platform::codepage_of(*a) : platform::program_codepage();
}

}  // namespace

ltrhead::ltrhead(platform::program& prog, platform::services& sv, report_outputs out,
                 QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::ltrhead>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  // The letter needs room: an older `letter` column of a few characters is widened.
  try {
    data::widen(sv_.session, "stamp", {"letter", 'C', 254}, data::widen_when::narrower);
  } catch (const std::exception&) {
    // Another user holds the settings table: the letter keeps the old width.
  }
  platform::make_date_box(u.dated);
  const letter_settings l = read_letter(sv_.session);
  u.l_h_tin->setChecked(l.tin);
  u.l_h_ph->setChecked(l.phone);
  u.l_h_mob->setChecked(l.mobile);
  u.l_h_em->setChecked(l.email);
  u.l_h_web->setChecked(l.web);
  const base::codepage setup = codepage(sv_.session, "setup");
  u.l_h_head->setText(platform::shown(l.header, setup));
  u.l_h_foot->setText(platform::shown(l.footer, setup));
  u.letter->setPlainText(platform::shown(l.letter, codepage(sv_.session, "stamp")));
  QRadioButton* styles[] = {u.style1, u.style2, u.style3, u.style4, u.style5};
  if (l.style >= 1 && l.style <= 5) styles[l.style - 1]->setChecked(true);
  for (int i = 0; i < 4; ++i)
    on(styles[i], &QRadioButton::toggled, [this, i](bool on) {
      if (on) write_style(sv_.session, i + 1);
    });
  on_click(u.preview, [this] { preview(); });
  on_click(u.close, [this] { close_form(); });
  set_cancel(u.close);
}

ltrhead::~ltrhead() = default;

int ltrhead::style() const {
  const QRadioButton* styles[] = {ui_->style1, ui_->style2, ui_->style3, ui_->style4, ui_->style5};
  for (int i = 0; i < 5; ++i)
    if (styles[i]->isChecked()) return i + 1;
  return 0;
}

void ltrhead::preview() {
  auto& u = *ui_;
  letter_settings l;
  l.tin = u.l_h_tin->isChecked();
  l.phone = u.l_h_ph->isChecked();
  l.mobile = u.l_h_mob->isChecked();
  l.email = u.l_h_em->isChecked();
  l.web = u.l_h_web->isChecked();
  const base::codepage setup = codepage(sv_.session, "setup");
  l.header = platform::stored(u.l_h_head->text(), setup);
  l.footer = platform::stored(u.l_h_foot->text(), setup);
  l.letter = platform::stored(u.letter->toPlainText(), codepage(sv_.session, "stamp"));
  write_letter(sv_.session, l);
  const std::string folder = platform::layout_folder();
  const int st = style();
  if (st == 0) return;
  const auto file = letter_layout(folder, st);
  if (!file) throw std::runtime_error("Report layout ltrhead is not found in " + folder);
  const platform::report_layout layout = platform::report_layout::load(*file);

  data::open(sv_.session, "setup").go_top();
  table::area& stamp = data::open(sv_.session, "stamp");
  stamp.go_top();
  platform::report_input in;
  in.cursor = &stamp;
  const auto& org = ctx().company;
  const std::pair<const char*, std::string> vars[] = {
      {"ref", base::padr(u.ref->text().toStdString(), 20)},
      {"org_name", org.org_name},
      {"org_add1", org.org_add1},
      {"org_add2", org.org_add2},
      {"org_add3", org.org_add3},
      {"org_state", org.org_state},
      {"org_pin", org.org_pin},
      {"org_ph1", org.org_ph1},
      {"org_ph2", org.org_ph2},
      {"org_ph3", org.org_ph3},
      {"org_gstin", org.org_gstin},
      {"org_tin", org.org_tin},
      {"org_web", sv_.ini.text("letter_head/web")},
      {"letter", l.letter}};
  for (const auto& [k, v] : vars) in.variables[k] = value(v);
  const auto day = platform::typed_date(u.dated);
  in.variables["refdt"] = day ? value(*day) : value(base::date());
  const platform::report_document doc = platform::run_report(layout, in);
  if (u.pdf->isChecked()) {
    const std::filesystem::path out = base::to_host(pdf_file);
    std::filesystem::create_directories(out.parent_path());
    out_.pdf(doc, out.string());
    out_.show(out.string());
  } else {
    out_.preview(doc, "Letter Head Print");
  }
}

void ltrhead::close_form() {
  if (const int st = style(); st != 0) write_style(sv_.session, st);
  close();
}

}  // namespace vemo::output::notices
