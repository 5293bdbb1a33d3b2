// The one owner of an open file descriptor: it closes the descriptor when it goes, and
// can be moved but never copied, so that every descriptor has exactly one owner.
#pragma once

namespace tavrel::platform {

class Descriptor {
public:
    Descriptor() = default;
    // Takes over the descriptor; a negative one (a failed open) owns nothing.
    explicit Descriptor(int fd) noexcept : m_fd(fd < 0 ? -1 : fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const noexcept { return m_fd >= 0; }
    // The descriptor itself, still owned here; -1 when none is.
    int get() const noexcept { return m_fd; }
    // Gives the descriptor up without closing it.
    int release() noexcept
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes the descriptor held, if any, and takes over fd; errno stays as it was.
    void reset(int fd = -1) noexcept;

private:
    int m_fd = -1;
};

} // namespace tavrel::platform
