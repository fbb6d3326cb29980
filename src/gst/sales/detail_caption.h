#pragma once
// The caption of a document form's detail switch, with its access key: what
// pressing it does while the lines are shown (1) or not.

namespace vemo::gst {

inline const char* detail_caption(int showdet) {
  return showdet == 1 ? "&Off Detail" : "Sh&ow Detail";
}

}  // namespace vemo::gst
