// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace checker
{

inline constexpr char16_t DefaultDictionary[] = u"/usr/share/hunspell/ru_RU"; // .aff and .dic

// A Hunspell dictionary, asked about single words without a hyphen.
class Dictionary
{
public:
    // base: the path of the .aff and .dic files without their extension.
    static std::unique_ptr<Dictionary> open(const QString &base, QString *error);
    ~Dictionary();

    bool spells(const QString &word) const;
    // The path it was opened with, for readers of its word list.
    QString base() const;

private:
    struct Impl;
    explicit Dictionary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// ё is е to the dictionary.
QString normalised(const QString &word);

} // namespace checker
