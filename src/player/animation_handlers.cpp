// The animation's handlers and its steps in start-up and shutdown: the GIF in the image
// control, the frame capture, the frame changes.
#include "gif/gif_image.h"
#include "gif/painter/paint_options.h"
#include "player/form.h"

namespace zephlet {

// Images created from here on paint directly onto their target.
void TFrmMain::AddDirectPaintOption() {
  DefaultPaintOptions |= DirectOption;
}

// The capture starts with no frame taken, an empty region table and no strip handed over.
void TFrmMain::PrepareCapture() {
  Animation.ReleaseBitmaps();
  Animation.RegionTable.Clear();
}

void TFrmMain::LoadCharacterGif(const std::string& path) {
  TGIFImage loaded;
  loaded.LoadFromFile(path);
  ImageGIF.Assign(loaded);
}

void TFrmMain::StartCapture() {
  Animation.StartCapture(ImageGIF, [this] { CaptureBitmapChange(); });
}

void TFrmMain::CaptureBitmapChange() {
  Animation.CaptureBitmapChange();
}

void TFrmMain::AnimatedImageFrameChanged() {
  Animation.AnimatedImageFrameChanged();
}

// Releasing the image stops its painters first.
void TFrmMain::ReleaseCharacterGif() {
  if (ImageGIF.Picture) ImageGIF.Picture->StopPainters();
  ImageGIF.Picture.reset();
}

void TFrmMain::StopAnimation() {
  Animation.Stop();
}

void TFrmMain::StopImagePainters() {
  if (ImageGIF.Picture) ImageGIF.Picture->StopPainters();
}

void TFrmMain::ReleaseCaptureBitmaps() {
  Animation.ReleaseBitmaps();
}

}  // namespace zephlet
