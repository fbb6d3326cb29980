#include "gst/notes/forms/register_note_lists.h"

#include <memory>

#include "data/open.h"
#include "gst/names.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/forms/note_dialogs.h"
#include "gst/notes/forms/note_list.h"
#include "gst/notes/note_removal.h"

namespace vemo::gst::notes {

namespace {

// A cancel form shown from `caller`'s window, unless it refused at opening: then
// its message, and nothing else.
template <class F>
void show_unless_refused(platform::program& p, F* f, QWidget* caller) {
  std::unique_ptr<F> own(f);
  if (!f->refusal().empty()) {
    p.msg().box(f->refusal(), "", runtime::buttons::ok);
    return;
  }
  if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
  f->launch();
}

}  // namespace

void register_note_lists(platform::program& prog, platform::services& sv, print_outputs out) {
  table::session& s = sv.session;
  auto& r = prog.forms();
  r.add_routine(names::delcr, [&s](platform::program& p, QWidget*, const int& choice) {
    return delcr(s, p.ctx(), p.msg(), choice == 2 ? delete_from::list : delete_from::form)
        .has_value();
  });
  r.add_routine(names::cancr, [&s](platform::program& p, QWidget* caller) {
    show_unless_refused(p, new cancr(p, s), caller);
  });
  // On the note prmst stands on, once its date is found outside the "PV" lock.
  r.add_routine(names::cannote, [&s](platform::program& p, QWidget* caller) {
    table::area& pr = data::open(s, "prmst");
    if (!pr.eof() && debit_locked(s, pr.get("im_date").day())) {
      p.msg().alert(debit_lock, "");
      return;
    }
    show_unless_refused(p, new cannote(p, s), caller);
  });
  r.add_form(names::finddeb, [&s](platform::program& p) { return new finddeb(p, s); });
  r.add_form(names::crlist, [&s, out](platform::program& p) { return new crlist(p, s, out); });
  r.add_form(names::deblist, [&s, out](platform::program& p) { return new deblist(p, s, out); });
}

}  // namespace vemo::gst::notes
