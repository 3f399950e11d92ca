// X driver: a client-side image of part of the picture in memory shared with
// the server (MIT-SHM), into which the depth-cued walk writes pixel values.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <utility>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

// Records a failed attachment instead of ending the program.
int note_attach_error(Display*, XErrorEvent*) {
  xd.shm_attach_failed = true;
  return 0;
}

constexpr int host_byte_order() { return std::endian::native == std::endian::little ? LSBFirst : MSBFirst; }

// The walk stores one 32-bit pixel value per pixel, in the host's order.
bool layout_fits(const XImage* image, int width) {
  return image->format == ZPixmap && image->bits_per_pixel == 32 && image->byte_order == host_byte_order() &&
         image->bytes_per_line == 4 * width;
}

// The GC paints pixel values as they stand: a copy through all the planes
// of the picture's depth (what XDrawPoints does with such a GC is what
// storing the value does).
bool gc_copies_values() {
  XGCValues v;
  if (XGetGCValues(xd.display, xd.gc, GCFunction | GCPlaneMask, &v) == 0) return false;
  const unsigned long planes = xd.depth >= 32 ? ~0ul : (1ul << xd.depth) - 1;
  return v.function == GXcopy && (v.plane_mask & planes) == planes;
}

}  // namespace

void XdShmImage::take(XdShmImage& other) noexcept {
  display_ = std::exchange(other.display_, nullptr);
  info_ = std::exchange(other.info_, XShmSegmentInfo{0, -1, nullptr, False});
  image_ = std::exchange(other.image_, nullptr);
  bytes_ = std::exchange(other.bytes_, 0);
  attached_ = std::exchange(other.attached_, false);
}

void XdShmImage::release() {
  if (attached_) XShmDetach(display_, &info_);
  // The header only: the pixels are the shared segment, detached below.
  if (image_ != nullptr) XDestroyImage(image_);
  if (info_.shmaddr != nullptr) shmdt(info_.shmaddr);
  display_ = nullptr;
  info_ = XShmSegmentInfo{0, -1, nullptr, False};
  image_ = nullptr;
  bytes_ = 0;
  attached_ = false;
}

bool XdShmImage::reshape(Visual* visual, int depth, int width, int height) {
  if (image_ != nullptr && image_->width == width && image_->height == height) return true;
  const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (display_ == nullptr || need > bytes_) return false;
  XImage* image = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, info_.shmaddr,
                                  &info_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return false;
  if (!layout_fits(image, width)) {
    XDestroyImage(image);
    return false;
  }
  if (image_ != nullptr) XDestroyImage(image_);
  image_ = image;
  return true;
}

bool XdShmImage::make(Display* display, Visual* visual, int depth, std::size_t bytes, int width, int height) {
  release();
  info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info_.shmid < 0) return false;
  void* at = shmat(info_.shmid, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(info_.shmid, IPC_RMID, nullptr);
    info_.shmid = -1;
    return false;
  }
  info_.shmaddr = static_cast<char*>(at);
  info_.readOnly = False;
  display_ = display;
  bytes_ = bytes;
  // A server on another machine cannot attach the segment: its error is
  // caught here, not by the program's handler.
  XSync(display, False);
  xd.shm_attach_failed = false;
  XErrorHandler before = XSetErrorHandler(note_attach_error);
  const bool sent = XShmAttach(display, &info_) != 0;
  XSync(display, False);
  XSetErrorHandler(before);
  // Marked for removal at once: the segment goes when both sides let go of
  // it, also when the program ends without closing the display.
  shmctl(info_.shmid, IPC_RMID, nullptr);
  attached_ = sent && !xd.shm_attach_failed;
  if (!attached_ || !reshape(visual, depth, width, height)) {
    release();
    return false;
  }
  return true;
}

bool xd_image_get(int x, int y, int w, int h) {
  if (!xd.use_image || xd.image_use == XdImageUse::no || w <= 0 || h <= 0) return false;
  if (xd.image_use == XdImageUse::unknown)
    xd.image_use = XShmQueryExtension(xd.display) ? XdImageUse::yes : XdImageUse::no;
  if (xd.image_use == XdImageUse::no || !gc_copies_values()) return false;
  if (!xd.shm.reshape(xd.visual, xd.depth, w, h)) {
    // Room for the whole picture, so that the image is made again only when
    // the picture grows.
    const std::size_t bytes = static_cast<std::size_t>(xd.W) * static_cast<std::size_t>(xd.H) * 4;
    if (!xd.shm.make(xd.display, xd.visual, xd.depth, bytes, w, h)) {
      xd.image_use = XdImageUse::no;
      return false;
    }
  }
  if (XShmGetImage(xd.display, xd.pixmap, xd.shm.image(), x, y, AllPlanes) == 0) return false;
  xd.image_x = x;
  xd.image_y = y;
  return true;
}

void xd_image_put() {
  XImage* image = xd.shm.image();
  // The server reads the image when it comes to this request. The program
  // writes the image again only after the next xd_image_get, whose reply
  // comes after the server has done this put: so it never writes pixels the
  // server has not read yet.
  XShmPutImage(xd.display, xd.pixmap, xd.gc, image, 0, 0, xd.image_x, xd.image_y,
               static_cast<unsigned>(image->width), static_cast<unsigned>(image->height), False);
}

}  // namespace dorva
