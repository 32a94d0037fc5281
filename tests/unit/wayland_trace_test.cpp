// The check the Wayland end-to-end tests run over the program's trace: a viewport source
// outside the buffer at a commit, which a compositor may end the connection for.

#include "wayland_trace.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

// A view's surface with a viewport, and a buffer of 792 x 587 shown cut to 782 x 577.
const std::string kView =
    "[1.000]  -> wl_compositor@4.create_surface(new id wl_surface@15)\n"
    "[1.001]  -> wp_viewporter@6.get_viewport(new id wp_viewport@17, wl_surface@15)\n"
    "[1.002]  -> wl_shm_pool@26.create_buffer(new id wl_buffer@28, 0, 792, 587, 3168, 1)\n"
    "[1.003]  -> wp_viewport@17.set_source(6.00000000, 2.00000000, 782.00000000, 577.00000000)\n"
    "[1.004]  -> wl_surface@15.attach(wl_buffer@28, 0, 0)\n"
    "[1.005]  -> wl_surface@15.commit()\n";

struct Case {
  const char* what;
  std::string after;  // what follows the view's first frame
  bool fault;
};

TEST(ViewportFault, FindsTheCommitWhoseSourceLiesOutsideItsBuffer) {
  const Case cases[] = {
      {"the first frame", "", false},
      // The fault of a resize: the cut for twice the size goes out with the old buffer.
      {"a cut for the new size with the old buffer",
       "[2.000]  -> wp_viewport@17.set_source(6.00000000, 2.00000000, 1564.00000000, 1154.00000000)\n"
       "[2.001]  -> wl_surface@15.attach(wl_buffer@28, 0, 0)\n"
       "[2.002]  -> wl_surface@15.commit()\n",
       true},
      // The source is the surface's state until changed: the next buffer is judged by it too.
      {"a kept cut and a smaller buffer",
       "[2.000]  -> wl_shm_pool@26.create_buffer(new id wl_buffer@29, 0, 400, 300, 1600, 1)\n"
       "[2.001]  -> wl_surface@15.attach(wl_buffer@29, 0, 0)\n"
       "[2.002]  -> wl_surface@15.commit()\n",
       true},
      {"the whole buffer for the frame between, then the cut with a buffer of the new size",
       "[2.000]  -> wp_viewport@17.set_source(-1.00000000, -1.00000000, -1.00000000, -1.00000000)\n"
       "[2.001]  -> wl_surface@15.attach(wl_buffer@28, 0, 0)\n"
       "[2.002]  -> wl_surface@15.commit()\n"
       "[2.003]  -> wp_viewport@17.set_source(6.00000000, 2.00000000, 1564.00000000, 1154.00000000)\n"
       "[2.004]  -> wl_shm_pool@30.create_buffer(new id wl_buffer@31, 0, 1574, 1164, 6296, 1)\n"
       "[2.005]  -> wl_surface@15.attach(wl_buffer@31, 0, 0)\n"
       "[2.006]  -> wl_surface@15.commit()\n",
       false},
      // A cut set with no commit after it is not yet the surface's.
      {"a cut not yet committed",
       "[2.000]  -> wp_viewport@17.set_source(6.00000000, 2.00000000, 1564.00000000, 1154.00000000)\n", false},
      // The source is in the surface's coordinates: the buffer over its scale.
      {"a buffer at scale 2 too small for the cut",
       "[2.000]  -> wl_surface@15.set_buffer_scale(2)\n"
       "[2.001]  -> wl_surface@15.commit()\n",
       true},
      // An id the compositor gave back names a new buffer, of its own size.
      {"a buffer id made again at the new size",
       "[2.000]  -> wl_buffer@28.destroy()\n"
       "[2.001]  -> wl_shm_pool@30.create_buffer(new id wl_buffer@28, 0, 1574, 1164, 6296, 1)\n"
       "[2.002]  -> wp_viewport@17.set_source(6.00000000, 2.00000000, 1564.00000000, 1154.00000000)\n"
       "[2.003]  -> wl_surface@15.attach(wl_buffer@28, 0, 0)\n"
       "[2.004]  -> wl_surface@15.commit()\n",
       false},
      // The compositor's events (no arrow) are not the program's requests.
      {"an event that reads like a request",
       "[2.000] wp_viewport@17.set_source(0.00000000, 0.00000000, 5000.00000000, 5000.00000000)\n"
       "[2.001]  -> wl_surface@15.commit()\n",
       false},
  };
  for (const Case& c : cases) {
    const std::string fault = ViewportFault(kView + c.after);
    EXPECT_EQ(!fault.empty(), c.fault) << c.what << ": " << fault;
  }
  EXPECT_NE(ViewportFault(kView + cases[1].after).find("[2.002]"), std::string::npos) << "the commit's line is named";
}

}  // namespace
}  // namespace e2e
