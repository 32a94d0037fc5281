#include "app/controls.h"

#include <FL/Fl.H>

StripFrame::StripFrame(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {
  box(FL_FLAT_BOX);
  color(FL_BLACK);
  resizable(nullptr);  // the layout moves the strips; their contents stay where designed
}

PicturePane::PicturePane(int x, int y, const PixelImage& picture, int border)
    : Fl_Box(x, y, picture.width + 2 * border, picture.height + 2 * border) {
  // FLTK keeps a pointer to the pixels: the image copies them so that they live with the pane.
  auto* copy = new Fl_RGB_Image(picture.pixels.data(), picture.width, picture.height,
                                picture.channels);
  image_.reset(static_cast<Fl_RGB_Image*>(copy->copy()));
  delete copy;
  image(image_.get());
  box(border ? FL_BORDER_BOX : FL_FLAT_BOX);
  color(FL_BLACK);
  align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
}

int PicturePane::handle(int event) {
  switch (event) {
    case FL_PUSH:
      return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
    case FL_RELEASE:
      if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_inside(this) && on_click_) on_click_();
      return 1;
    default:
      return Fl_Box::handle(event);
  }
}
