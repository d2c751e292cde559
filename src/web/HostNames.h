#pragma once
// Host-name resolution. Within the thread's wait limits a look-up ends with
// the step's deadline or cancel; a name whose look-up ran out is given up.
// Tests install a double that answers from a list.
#include <QString>
#include <memory>

#include "common/Seam.h"

class HostNames : public Seam<HostNames> {
public:
    virtual ~HostNames() = default;
    // True when `name` resolves to at least one address.
    virtual bool resolves(const QString& name) = 0;
    static std::unique_ptr<HostNames> makeReal();
};
