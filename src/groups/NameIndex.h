#pragma once
// Positions of the groups by their compared name (upper-cased and trimmed).
// An open-addressing table of eight bytes a slot: the names stay where the
// list keeps them, and a lookup compares a name only where the hash matches.
#include <QtGlobal>
#include <vector>

class NameIndex {
public:
    // The position stored for a name with `hash` for which `same(position)`
    // holds, or 0.
    template <class Same>
    int find(size_t hash, Same same) const {
        if (m_slots.empty()) return 0;
        return m_slots[slotOf(hash, same)].position;
    }
    // Stores `position` unless a name for which `same` holds is present;
    // true when stored.
    template <class Same>
    bool insert(size_t hash, int position, Same same) {
        if ((m_used + 1) * 2 > m_slots.size()) grow();
        Slot& slot = m_slots[slotOf(hash, same)];
        if (slot.position != 0) return false;
        slot = Slot{static_cast<quint32>(hash), static_cast<quint32>(position)};
        ++m_used;
        return true;
    }
    void clear() {
        m_slots.clear();
        m_used = 0;
    }

private:
    struct Slot {
        quint32 hash = 0;
        quint32 position = 0;  // 0: empty
    };

    // The slot holding the name, or the empty slot where it belongs.
    template <class Same>
    size_t slotOf(size_t hash, Same same) const {
        const size_t mask = m_slots.size() - 1;
        const auto stored = static_cast<quint32>(hash);
        for (size_t i = stored & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.position == 0 || (slot.hash == stored && same(int(slot.position)))) return i;
        }
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0) continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].position != 0) i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    size_t m_used = 0;
};
