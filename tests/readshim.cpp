// Preloaded (LD_PRELOAD) into a sound process by the tests, to hold or fail a read of one
// file when the test says so, as a failing stick or a slow network folder would:
//
//   READSHIM_FILE=<name>      the file watched: reads of a file whose path ends in /<name>
//   READSHIM_CONTROL=<path>   what to do with the next read of it, written by the test:
//                               hold <ms> [<offset>]   the read waits <ms>, then reads
//                               fail [<offset>]        the read fails (EIO)
//                             <offset>: only a read at or past this offset of the file.
//                             Done once: the control file is emptied for the next order.
//
// Every other read goes straight through. Linux only (it names a file by /proc/self/fd).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

using ReadFn = ssize_t (*)(int, void *, size_t);
using PreadFn = ssize_t (*)(int, void *, size_t, off_t);

thread_local bool t_inside = false; // the shim's own reads go straight through
std::mutex g_orders;

// Whether the descriptor is the watched file.
bool watched(int fd)
{
    const char *name = std::getenv("READSHIM_FILE");
    if (!name || !*name) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const size_t length = std::strlen(name);
    return size_t(n) > length && path[size_t(n) - length - 1] == '/' &&
           std::strcmp(path + n - length, name) == 0;
}

enum class Order
{
    None,
    Hold,
    Fail,
};

// Takes the test's order for a read at `offset`, if it has one for it.
Order take(off_t offset, long *ms)
{
    const char *control = std::getenv("READSHIM_CONTROL");
    if (!control) return Order::None;
    const std::lock_guard lock(g_orders);
    const int fd = int(::syscall(SYS_openat, AT_FDCWD, control, O_RDWR | O_CLOEXEC));
    if (fd < 0) return Order::None;
    char text[128] = {};
    const ssize_t n = ::syscall(SYS_read, fd, text, sizeof text - 1);
    Order order = Order::None;
    long from = 0;
    if (n > 0) {
        char word[16] = {};
        long value = 0;
        if (std::sscanf(text, "hold %ld %ld", &value, &from) >= 1) {
            order = Order::Hold;
            *ms = value;
        } else if (std::sscanf(text, "%15s %ld", word, &from) >= 1 &&
                   std::strcmp(word, "fail") == 0) {
            order = Order::Fail;
        }
    }
    if (order != Order::None && offset >= from)
        ::syscall(SYS_ftruncate, fd, 0);
    else
        order = Order::None;
    ::syscall(SYS_close, fd);
    return order;
}

// What the test ordered for this read: false when it is to fail.
bool obey(int fd, off_t offset)
{
    if (t_inside) return true;
    t_inside = true;
    bool go = true;
    if (watched(fd)) {
        if (offset < 0) offset = ::lseek(fd, 0, SEEK_CUR);
        long ms = 0;
        switch (take(offset, &ms)) {
        case Order::Hold: {
            const timespec wait{ms / 1000, (ms % 1000) * 1000000};
            ::nanosleep(&wait, nullptr);
            break;
        }
        case Order::Fail:
            go = false;
            break;
        case Order::None:
            break;
        }
    }
    t_inside = false;
    return go;
}

template <typename Fn> Fn next(const char *name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t read(int fd, void *buf, size_t count)
{
    static const ReadFn real = next<ReadFn>("read");
    if (!obey(fd, -1)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count);
}

ssize_t __read_chk(int fd, void *buf, size_t count, size_t)
{
    return read(fd, buf, count);
}

ssize_t pread64(int fd, void *buf, size_t count, off_t offset)
{
    static const PreadFn real = next<PreadFn>("pread64");
    if (!obey(fd, offset)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count, offset);
}

ssize_t pread(int fd, void *buf, size_t count, off_t offset)
{
    return pread64(fd, buf, count, offset);
}

} // extern "C"
