// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ListedFolders.h"

namespace {

// The root folder is "/" to a walk and the empty text to a target's folder part.
QString FolderKey(QStringView folder) {
    return folder == u"/" ? QString() : folder.toString();
}

} // namespace

void ListedFolders::Add(QStringView folder, bool allHandedOver, bool programNames) {
    // operator[] inserts 0 for a folder not yet seen; or-ing only adds bits, so a second listing
    // never clears what the first saw.
    std::uint8_t& facts = m_facts[FolderKey(folder)];
    facts |= kListed;
    if (allHandedOver)
        facts |= kAllHandedOver;
    if (programNames)
        facts |= kProgramNames;
}

void ListedFolders::Merge(const ListedFolders& other) {
    for (auto it = other.m_facts.cbegin(); it != other.m_facts.cend(); ++it)
        m_facts[it.key()] |= it.value();
}

std::uint8_t ListedFolders::FactsOf(QStringView folder) const {
    return m_facts.value(FolderKey(folder), 0);
}

bool ListedFolders::AllHandedOver(QStringView folder) const {
    return (FactsOf(folder) & kAllHandedOver) != 0;
}

bool ListedFolders::SawNoProgramNames(QStringView folder) const {
    const std::uint8_t facts = FactsOf(folder);
    // A folder never listed has facts 0, so without the kListed test it would pass as holding no
    // program names.
    return (facts & kListed) != 0 && (facts & kProgramNames) == 0;
}
