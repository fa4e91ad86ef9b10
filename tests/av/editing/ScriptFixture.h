// A small script laid out as a field chain for the editing tests: named fields over a data list, with pieces where a paragraph is split.
#pragma once

#include "EditingTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace editingtest {

struct Script {
    QSAVDataMgr data;
    Kinds kinds;
    Log log;
    ContainerDouble container;
    std::vector<std::unique_ptr<FieldDouble>> fields;
    std::map<std::string, FieldDouble*> byName;

    ~Script()
    {
        // Last made first, so every field still finds its neighbours.
        while (!fields.empty())
            fields.pop_back();
    }

    // A paragraph shown whole, after the last field.
    FieldDouble& Para(const std::string& name, const std::string& element, const std::string& text,
                      bool sceneStart = false)
    {
        QSAVDataItemHandle handle = data.AppendItem(Item(element, text, sceneStart));
        return Add(name, handle);
    }

    // A paragraph split into pieces, named name.1, name.2 and so on.
    void Split(const std::string& name, const std::string& element, const std::string& text,
               const std::vector<QSGenericRange<int>>& pieces, bool sceneStart = false)
    {
        const QSAVDataItemHandle item = data.AppendItem(Item(element, text, sceneStart));
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            QSAVDataItemHandle handle = item;
            handle.SetRange(pieces[k].start, pieces[k].end);
            Add(name + "." + std::to_string(k + 1), handle);
        }
    }

    FieldDouble* operator[](const std::string& name) const
    {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

    // Deletes a field as its owner would.
    void Delete(const std::string& name)
    {
        FieldDouble* field = (*this)[name];
        byName.erase(name);
        for (auto at = fields.begin(); at != fields.end(); ++at) {
            if (at->get() == field) {
                fields.erase(at);
                return;
            }
        }
    }

    // The names along the chain from the container's first field, checking
    // that every next link has the matching previous link.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        const QSAVField* previous = nullptr;
        for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextField()) {
            if (field->GetPreviousField() != previous)
                names.push_back("broken link");
            names.push_back(NameOf(field));
            previous = field;
        }
        return names;
    }

    static std::string NameOf(const QSAVField* field)
    {
        const auto* named = dynamic_cast<const FieldDouble*>(field);
        return named ? named->Name() : std::string("none");
    }

    static std::vector<std::string> Names(const std::vector<QSAVField*>& fieldList)
    {
        std::vector<std::string> names;
        for (const QSAVField* field : fieldList)
            names.push_back(NameOf(field));
        return names;
    }

    FieldDouble& Add(const std::string& name, const QSAVDataItemHandle& handle, QSAVField* after = nullptr)
    {
        QSAVField* previous = after ? after : (fields.empty() ? nullptr : LastInChain());
        fields.push_back(std::make_unique<FieldDouble>(handle, previous, &container,
                                                       kinds.For(handle.GetType()), name, &log));
        byName[name] = fields.back().get();
        return *fields.back();
    }

private:
    QSAVField* LastInChain() const
    {
        QSAVField* last = container.GetFirstField();
        while (last && last->GetNextField())
            last = last->GetNextField();
        return last;
    }
};

} // namespace editingtest
