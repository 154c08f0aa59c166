// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

#include <sys/resource.h>

#include <csignal>

// Lowers the largest file size this process may write, for as long as it
// lives; writing past it then fails part-way as on a full disk (SIGXFSZ is
// ignored, so the write returns short instead of killing the process). Works
// for root too. A limit that cannot be set fails the test, which would
// otherwise write whole what it means to cut: CHECKED(FileSizeLimit limit(n));
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        QTest::qVerify(m_active, "setrlimit(RLIMIT_FSIZE)", "the file size limit", __FILE__, __LINE__);
    }
    ~FileSizeLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};
