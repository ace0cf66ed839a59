#include "core/util/file_descriptor.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace orlith {

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileDescriptor::Close()
{
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

int FileDescriptor::ReadRest(std::size_t sizeHint, std::string& bytes) const
{
    bytes.clear();
    bytes.reserve(sizeHint);
    std::vector<char> chunk(std::size_t{64} * 1024);
    for (;;) {
        const ssize_t got = ::read(m_fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

} // namespace orlith
