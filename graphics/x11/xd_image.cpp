// X driver: the picture's pixmap in memory shared with the server (MIT-SHM),
// into which the depth-cued walk writes pixel values.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <utility>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

// Records a refused request instead of ending the program.
int note_attach_error(Display*, XErrorEvent*) {
  xd.shm_refused = true;
  return 0;
}

// Runs `request` and waits for the server: true when it answered no error.
// Errors of earlier requests still go to the program's handler.
template <class Request>
bool without_error(Display* display, Request&& request) {
  XSync(display, False);
  xd.shm_refused = false;
  XErrorHandler before = XSetErrorHandler(note_attach_error);
  const bool sent = request();
  XSync(display, False);
  XSetErrorHandler(before);
  return sent && !xd.shm_refused;
}

constexpr int host_byte_order() { return std::endian::native == std::endian::little ? LSBFirst : MSBFirst; }

// The walk stores one 32-bit pixel value per pixel, in the host's order.
bool layout_fits(const XImage* image, int width) {
  return image->format == ZPixmap && image->bits_per_pixel == 32 && image->byte_order == host_byte_order() &&
         image->bytes_per_line == 4 * width;
}

// The GC paints pixel values as they stand: a copy through all the planes
// of the picture's depth, so that storing a value is what XDrawPoints with
// that foreground does.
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
  attached_ = std::exchange(other.attached_, false);
}

void XdShmImage::release() {
  if (attached_) XShmDetach(display_, &info_);
  // The header only: its pixels are the segment, let go of below.
  if (image_ != nullptr) XDestroyImage(image_);
  if (info_.shmaddr != nullptr) shmdt(info_.shmaddr);
  display_ = nullptr;
  info_ = XShmSegmentInfo{0, -1, nullptr, False};
  image_ = nullptr;
  attached_ = false;
}

bool XdShmImage::make(Display* display, Visual* visual, int depth, int width, int height) {
  release();
  image_ = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &info_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr) return false;
  display_ = display;
  if (!layout_fits(image_, width)) {
    release();
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height);
  info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info_.shmid < 0) {
    release();
    return false;
  }
  void* at = shmat(info_.shmid, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(info_.shmid, IPC_RMID, nullptr);
    release();
    return false;
  }
  info_.shmaddr = image_->data = static_cast<char*>(at);
  info_.readOnly = False;
  // A server on another machine cannot attach the segment: its error is
  // caught here, not by the program's handler.
  attached_ = without_error(display, [&] { return XShmAttach(display, &info_) != 0; });
  // Marked for removal at once: the segment goes when both sides let go of
  // it, also when the program ends without closing the display.
  shmctl(info_.shmid, IPC_RMID, nullptr);
  if (!attached_) {
    release();
    return false;
  }
  return true;
}

Pixmap xd_shared_pixmap(int width, int height) {
  if (!xd.use_image) return 0;
  if (xd.image_use == XdImageUse::unknown) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    xd.image_use = XShmQueryVersion(xd.display, &major, &minor, &pixmaps) && pixmaps &&
                           XShmPixmapFormat(xd.display) == ZPixmap
                       ? XdImageUse::yes
                       : XdImageUse::no;
  }
  if (xd.image_use == XdImageUse::no) return 0;
  if (!xd.shm.make(xd.display, xd.visual, xd.depth, width, height)) {
    xd.image_use = XdImageUse::no;
    return 0;
  }
  Pixmap pixmap = 0;
  const bool made = without_error(xd.display, [&] {
    pixmap = XShmCreatePixmap(xd.display, xd.window, xd.shm.image()->data, xd.shm.info(),
                              static_cast<unsigned>(width), static_cast<unsigned>(height),
                              static_cast<unsigned>(xd.depth));
    return pixmap != 0;
  });
  if (!made) {
    xd.shm.release();
    xd.image_use = XdImageUse::no;
    return 0;
  }
  return pixmap;
}

bool xd_image_ready() {
  if (xd.shm.image() == nullptr || !gc_copies_values()) return false;
  // The program writes the pixmap's memory only once the server has done
  // every request sent before (they may draw into it or read it), and sends
  // nothing while it writes; the requests sent after see what it wrote.
  XSync(xd.display, False);
  return true;
}

}  // namespace dorva
