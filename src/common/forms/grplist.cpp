#include "common/forms/grplist.h"

#include "common/itemsearch.h"
#include "common/names.h"
#include "platform/forms/area_rows.h"
#include "ui_agentlst.h"
#include "ui_grplist.h"

namespace vemo::common {

grplist::grplist(platform::program& prog, table::session& s, const std::string& start_text,
                 QWidget* parent)
    : pick_form(prog, s, {.table = "grp_mst", .master = names::group, .advance = false}, parent),
      ui_(std::make_unique<Ui::grplist>()) {
  ui_->setupUi(this);
  open_list(grpsearch(), search_mode::prefix, start_text);
  start(std::make_unique<platform::area_rows>(a_, rows()), ui_->list, ui_->search, ui_->create,
        ui_->exit,
        {{"YN", "grp_yn", false, 2},
         {"CODE", "group_code", false, 5},
         {"GROUP", "group_name", false, 30}},
        2);
  ready();
}

grplist::~grplist() = default;

agentlst::agentlst(platform::program& prog, table::session& s, const std::string& start_text,
                   QWidget* parent)
    : pick_form(prog, s, {.table = "agtmst", .master = names::agtmst}, parent),
      ui_(std::make_unique<Ui::agentlst>()) {
  ui_->setupUi(this);
  open_list(agtsearch(), search_mode::contains, start_text);
  start(std::make_unique<platform::area_rows>(a_, rows()), ui_->list, ui_->search, ui_->create,
        ui_->exit,
        {{"YN", "agt_yn", false, 2},
         {"CODE", "agt_code", false, 5},
         {"Regd.No.", "qmc_regno", false, 15},
         {"Name", "agt_name", false, 40}},
        3);
  ready();
}

agentlst::~agentlst() = default;

}  // namespace vemo::common
