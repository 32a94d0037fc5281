#pragma once

// A view's viewport and perspective, as its resize handler works them out.
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Projection {
  Viewport viewport;
  double fovy = 0;    // degrees
  double aspect = 0;  // width over height, as read from the pane, unrounded
  double z_near = 1;
  double z_far = 100;
};

// Sets the current context's viewport and perspective, and leaves the modelview matrix
// current and loaded with the identity, which the views' frames start from.
void ApplyProjection(const Projection& p);

// Only the last step: the modelview matrix current, loaded with the identity.
void ResetModelview();
