#pragma once
#include "common/FileItem.h"

// Implemented by the application object: what choosing a recent entry does.
class MRUAction {
public:
    virtual ~MRUAction() = default;
    virtual void ExecuteMRUFunction(const FileItem& file) = 0;
};
