#pragma once
// Positions of the groups by their compared name (upper-cased and trimmed).
// An open-addressing table: a lookup walks one contiguous slot array and
// compares a key only where the hash matches, which keeps a list of a hundred
// thousand groups quick to fill.
#include <QHashFunctions>
#include <QString>
#include <vector>

class NameIndex {
public:
    // The position stored for `key`, or 0.
    int find(const QString& key) const {
        if (m_slots.empty()) return 0;
        return m_slots[slotOf(key, hashOf(key))].position;
    }
    // Stores `position` for `key` unless the key is present; true when stored.
    bool insert(const QString& key, int position) {
        if ((m_used + 1) * 2 > m_slots.size()) grow();
        const size_t hash = hashOf(key);
        Slot& slot = m_slots[slotOf(key, hash)];
        if (slot.position != 0) return false;
        slot = Slot{hash, position, key};
        ++m_used;
        return true;
    }
    void clear() {
        m_slots.clear();
        m_used = 0;
    }

private:
    struct Slot {
        size_t hash = 0;
        int position = 0;  // 0: empty
        QString key;
    };

    static size_t hashOf(const QString& key) { return qHash(key, QHashSeed::globalSeed()); }

    // The slot holding `key`, or the empty slot where it belongs.
    size_t slotOf(const QString& key, size_t hash) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.position == 0 || (slot.hash == hash && slot.key == key)) return i;
        }
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        const size_t mask = m_slots.size() - 1;
        for (Slot& slot : old) {
            if (slot.position == 0) continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].position != 0) i = (i + 1) & mask;
            m_slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    size_t m_used = 0;
};
