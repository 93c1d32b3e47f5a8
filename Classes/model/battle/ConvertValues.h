#pragma once

#include "Classes/Engine.h"

/// The `convertValue` of every record, in order.
template <class T>
ValueVector convertValues(const RefVector<T>& records) {
    ValueVector values;
    values.reserve(records.size());
    for (const T* record : records) values.emplace_back(record->convertValue());
    return values;
}
