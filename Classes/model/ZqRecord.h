#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Engine.h"
#include "Classes/model/ZqInt.h"

/// A list of records that can be absent (not fetched, not in the reply), which is not the same as empty.
template <class T>
using RecordList = std::optional<RefVector<T>>;

/// Master rows by id; absent until downloaded.
template <class T>
using RecordTable = std::optional<std::unordered_map<int, RefPtr<T>>>;

/// For reading a list when absent and empty come to the same: `for (ZqObjMob* mob : orEmpty(data->mobs))`.
template <class T>
const RefVector<T>& orEmpty(const RecordList<T>& list) {
    static const RefVector<T> empty;
    return list ? *list : empty;
}
template <class T>
void orEmpty(const RecordList<T>&&) = delete;  // The result would dangle: keep the list in a variable.

/// The first record whose field has that value, or null.
template <class T>
T* findRecord(const RecordList<T>& list, ZqInt T::*field, int value) {
    for (T* record : orEmpty(list)) {
        if (record->*field == value) return record;
    }
    return nullptr;
}

// Lenient reading of what a server sent: a missing node, or one of another kind, reads as nothing.
std::string jsonText(const Json* node);
int jsonInt(const Json* node);
/// A number that counts only when it comes as text.
int jsonNumericText(const Json* node);
/// The elements of an array.
std::vector<const Json*> jsonElements(const Json* node);
std::vector<ZqInt> jsonIds(const Json* node);

/// A piece of player or master data, built from one JSON object of a reply.
class ZqRecord : public Ref {
public:
    /// Replaces every field: what the object lacks becomes 0 or empty. False only for a null node.
    virtual bool init(const Json* json) = 0;
};

/// Gives the record class T its factories. Each returns null, or an absent list, for a null node.
template <class T, class Base = ZqRecord>
class ZqRecordOf : public Base {
public:
    static RefPtr<T> make(const Json* json) {
        RefPtr<T> record = makeRef<T>();
        return record->init(json) ? record : nullptr;
    }

    /// As `make`, but alive only to the end of the frame unless something holds it.
    static T* create(const Json* json) {
        const RefPtr<T> record = make(json);
        if (record) autorelease(record.get());
        return record.get();
    }

    /// One record for each element of an array; absent when that gives none.
    static RecordList<T> makeVector(const Json* array) {
        RecordList<T> list = makeVectorKeepingEmpty(array);
        if (list && list->empty()) list.reset();
        return list;
    }

    /// The same, but an empty array gives an empty list.
    static RecordList<T> makeVectorKeepingEmpty(const Json* array) {
        if (!array) return std::nullopt;
        RefVector<T> list;
        for (const Json* element : jsonElements(array)) {
            if (RefPtr<T> record = make(element)) list.push_back(record);
        }
        return list;
    }

    /// The rows of an array by their "i", a later row replacing an earlier; absent when there is none.
    static RecordTable<T> makeMap(const Json* array) {
        typename RecordTable<T>::value_type table;
        for (const Json* element : jsonElements(array)) table[ZqInt(element->get("i"))] = make(element);
        if (table.empty()) return std::nullopt;
        return table;
    }
};
