/*
 * Builds the rows that show and edit the members of one live balance config. UpdateView sets the
 * old rows aside, a Walker goes through the config's type description and takes rows for the
 * values it can show, and rows left untaken are destroyed. An editable row is given no address: it
 * gets a getter and a setter that follow a stored path from the config anew on each call. A write
 * that reaches its value raises ValuesChanged. TakeRow relies on UpdateView having set parent and
 * filled spareRows.
 */
#include "debug/DebugPanelConfigEditor.h"

// Sections: paths into a config, the member walk, the editor.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"

namespace HalvernTools::DebugTools {

namespace {
void DestroyNow(Engine::GameObject& object) {
    // Destroying waits for the frame's end; the row is hidden at once.
    object.SetActive(false);
    Engine::Runtime::Current().Destroy(&object);
}
}  // namespace

// Gives the walk its next row: a spare one made from the very same template if there is one, else
// a new copy. The template must match as well as the class, since two templates can share a row
// class and still differ in their setup.
template <class Row>
Row& DebugPanelConfigEditor::TakeRow(const Row& rowTemplate) {
    Engine::Transform& rows = *parent;
    const Engine::Component* wanted = &rowTemplate;
    for (auto it = spareRows.begin(); it != spareRows.end(); ++it) {
        auto* spare = dynamic_cast<Row*>(it->row.Get());
        if (spare == nullptr || it->rowTemplate.Get() != wanted) continue;
        spareRows.erase(it);
        // Rows are taken in the order of the walk, so moving each reused one to the end puts them
        // in that order whatever place they had before.
        spare->transform().SetAsLastSibling();
        spare->gameObject().SetActive(true);
        madeRows.push_back({Engine::Handle<Engine::Component>(const_cast<Row*>(&rowTemplate)),
                            Engine::Handle<Engine::Component>(spare)});
        return *spare;
    }
    Row& made = Engine::Instantiate(rowTemplate, &rows);
    made.gameObject().SetActive(true);
    madeRows.push_back(
        {Engine::Handle<Engine::Component>(const_cast<Row*>(&rowTemplate)), Engine::Handle<Engine::Component>(&made)});
    return made;
}

namespace {

using Engine::FieldInfo;
using Engine::PropertyInfo;
using Engine::TypeInfo;
using Engine::ValueKind;
using Engine::ValueType;

// --- Section: paths into a config ---

// One step from a value to a value inside it.
struct Step {
    // Field and Property steps apply to an object, Element to a list and Present to a nullable. A
    // member speed of the third record in a list waves has the path Field waves, Element 2, Field
    // speed.
    enum class Kind { Field, Property, Element, Present } kind = Kind::Field;
    const FieldInfo* field = nullptr;         // Field
    const PropertyInfo* property = nullptr;   // Property (only from the config itself)
    // The pointers name type descriptions, not values. Rows keep their path after the walk, so
    // these descriptions have to outlive the rows.
    const ValueType* holder = nullptr;        // Element: the list's type; Present: the nullable's type
    std::size_t index = 0;                    // Element
};
using Path = std::vector<Step>;

// Runs visit on the address the path leads to from at; false when it leads nowhere (an absent
// value, an index past the end, a property without a getter). A property's value is a copy: when
// writing, the changed copy goes back through the property's setter.
template <class Visit>
bool Follow(void* at, const Path& path, std::size_t next, bool write, const Visit& visit) {
    if (next == path.size()) {
        visit(at);
        return true;
    }
    const Step& step = path[next];
    switch (step.kind) {
        case Step::Kind::Field: return Follow(step.field->address(at), path, next + 1, write, visit);
        case Step::Kind::Property: {
            if (!step.property->get || step.property->valueAddress == nullptr) return false;
            std::any value = step.property->get(at);
            void* inside = step.property->valueAddress(value);
            // inside points into the local copy, so visit must be done with it before this block
            // ends. When the rest of the path leads nowhere, the setter below is not called and
            // the property keeps its value.
            if (inside == nullptr || !Follow(inside, path, next + 1, write, visit)) return false;
            if (write && step.property->set) step.property->set(at, value);
            return true;
        }
        case Step::Kind::Element: {
            // The list may have become shorter since the row was built, so the index is checked
            // against its size at the time of each call.
            if (step.index >= step.holder->list.size(at)) return false;
            return Follow(step.holder->list.element(at, step.index), path, next + 1, write, visit);
        }
        case Step::Kind::Present: {
            void* element = step.holder->nullable.get(at);
            return element != nullptr && Follow(element, path, next + 1, write, visit);
        }
    }
    return false;
}

template <class T>
std::function<T()> Getter(Engine::Handle<BalanceSettingsBase> config, std::shared_ptr<const Path> path) {
    return [config, path]() -> T {
        // A config that is gone, or a path that leads nowhere now, gives 0 or false rather than an
        // error.
        T value{};
        if (BalanceSettingsBase* live = config.Get()) {
            Engine::Reflectable* root = live;
            (void)Follow(static_cast<void*>(root), *path, 0, false,
                         [&value](void* at) { value = *static_cast<const T*>(at); });
        }
        return value;
    };
}

template <class T>
std::function<void(T)> Setter(Engine::Handle<BalanceSettingsBase> config, std::shared_ptr<const Path> path) {
    return [config, path](T value) {
        if (BalanceSettingsBase* live = config.Get()) {
            Engine::Reflectable* root = live;
            // write is true here, so a property on the path gets its changed copy back through its
            // setter. Listeners hear of the change only after that, and not at all when the path
            // leads nowhere.
            if (Follow(static_cast<void*>(root), *path, 0, true, [value](void* at) { *static_cast<T*>(at) = value; })) {
                BalanceSettingsBase::ValuesChanged().Invoke(*live);
            }
        }
    };
}

// --- Section: the member walk ---

class Walker final {
public:
    Walker(DebugPanelConfigEditor& configEditor, const ConfigEditorTemplates& rowTemplates,
           BalanceSettingsBase& liveConfig)
        : editor(configEditor), templates(rowTemplates), config(&liveConfig) {}

    void WalkConfig(const TypeInfo& type) {
        Engine::Reflectable* root = config.Get();
        outer.push_back(root);
        WalkMembers(type, static_cast<void*>(root), {}, 0, true);
        outer.pop_back();
    }

private:
    // The members of an object (the config, or a record inside it) at indent.
    void WalkMembers(const TypeInfo& type, void* object, const Path& path, int indent, bool isConfig) {
        // Only what the config's own classes add is shown, so members declared by
        // BalanceSettingsBase and its bases are filtered out. For a record, or when the registry
        // does not know BalanceSettingsBase, base is null and this filter is off.
        const TypeInfo* base = isConfig ? Engine::TypeRegistry::Current().Find<BalanceSettingsBase>() : nullptr;
        if (isConfig) {
            for (const TypeInfo* at = &type; at != nullptr && at != base; at = at->base) {
                for (const PropertyInfo& property : at->properties) {
                    if (property.isStatic || !property.indexParameters.empty()) continue;
                    if (base != nullptr && BaseHasPublicProperty(*base, property.name)) continue;
                    if (!property.get || !property.set) continue;
                    Path inner = path;
                    inner.push_back({Step::Kind::Property, nullptr, &property, nullptr, 0});
                    // inside points into this local copy, which lasts just for the Row call below.
                    // That is enough to count list elements and choose the rows; later reads and
                    // writes go through the path.
                    std::any value = property.get(object);
                    void* inside = property.valueAddress != nullptr ? property.valueAddress(value) : nullptr;
                    Row(property.type, inside, inner, property.name, indent);
                }
            }
        }
        for (const auto& [declaring, field] : type.AllFields()) {
            if (base != nullptr && base->Is(*declaring)) continue;   // declared by BalanceSettings or its bases
            if (!field->serialized || field->type.kind == ValueKind::Pointer) continue;
            Path inner = path;
            inner.push_back({Step::Kind::Field, field, nullptr, nullptr, 0});
            Row(field->type, field->address(object), inner, field->name, indent);
        }
    }

    static bool BaseHasPublicProperty(const TypeInfo& base, const std::string& name) {
        for (const TypeInfo* at = &base; at != nullptr; at = at->base) {
            for (const PropertyInfo& property : at->properties) {
                if (property.name == name && property.getterVisibility == Engine::Visibility::Public) return true;
            }
        }
        return false;
    }

    // The row of one value (a member or a list element). at is its address now, for reading
    // counts and walking records; may be nullptr when the value cannot be reached.
    void Row(const ValueType& type, void* at, const Path& path, const std::string& name, int indent) {
        switch (type.kind) {
            case ValueKind::Single: return ValueRow<float>(templates.floatTemplate, path, name, indent);
            case ValueKind::Double: return ValueRow<double>(templates.doubleTemplate, path, name, indent);
            case ValueKind::Int32: return ValueRow<int>(templates.intTemplate, path, name, indent);
            case ValueKind::Bool: return ValueRow<bool>(templates.boolTemplate, path, name, indent);
            // A label has no getter, so this text is what the enum held at build time; Show does
            // not refresh it, only UpdateView does.
            case ValueKind::Enum: return Label(name + " = " + EnumText(type, at), indent);
            case ValueKind::List: return ListRows(type, at, path, name, indent);
            case ValueKind::Struct:
                if (type.structType == nullptr) return;
                return RecordRows(*type.structType, at, path, name, indent);
            case ValueKind::Nullable: {
                const ValueType& element = *type.element;
                void* present = at != nullptr ? type.nullable.get(at) : nullptr;
                Path inner = path;
                // Should the value become absent after the build, Follow returns false at this
                // step: the getter gives its default and the setter changes nothing.
                inner.push_back({Step::Kind::Present, nullptr, nullptr, &type, 0});
                if (present == nullptr) {
                    // An absent list reads like an empty one, name(0), while other absent values
                    // read name = null.
                    if (element.kind == ValueKind::List) return Label(name + "(0)", indent);
                    return Label(name + " = null", indent);
                }
                return Row(element, present, inner, name, indent);
            }
            default: return;   // numbers of other widths, texts, references, custom kinds: no row
        }
    }

    void ListRows(const ValueType& type, void* at, const Path& path, const std::string& name, int indent) {
        const std::size_t count = at != nullptr ? type.list.size(at) : 0;
        // For a list waves of two records at indent 0 the labels are waves(2) at indent 0, then 0
        // and 1 at indent 1, each followed by its record's members at indent 2. Two floats would
        // instead give rows waves[0] and waves[1] at indent 1.
        Label(name + "(" + std::to_string(count) + ")", indent);
        const ValueType& element = *type.element;
        for (std::size_t i = 0; i < count; ++i) {
            Path inner = path;
            inner.push_back({Step::Kind::Element, nullptr, nullptr, &type, i});
            void* item = type.list.element(at, i);
            if (IsRecord(element)) {
                Label(std::to_string(i), indent + 1);
                WalkRecordValue(element, item, inner, name + "[" + std::to_string(i) + "]", indent + 2);
            } else {
                Row(element, item, inner, name + "[" + std::to_string(i) + "]", indent + 1);
            }
        }
    }

    // A record element of a list: its members straight away (its label is the index).
    void WalkRecordValue(const ValueType& element, void* item, const Path& path, const std::string& name, int indent) {
        if (element.kind == ValueKind::Struct && element.structType != nullptr) {
            return Nested(*element.structType, item, path, name, indent, false);
        }
        // A list of records that may be absent.
        void* present = element.nullable.get(item);
        if (present == nullptr) return Label(name + " = null", indent);
        Path inner = path;
        inner.push_back({Step::Kind::Present, nullptr, nullptr, &element, 0});
        Nested(*element.element->structType, present, inner, name, indent, false);
    }

    void RecordRows(const TypeInfo& record, void* at, const Path& path, const std::string& name, int indent) {
        Nested(record, at, path, name, indent, true);
    }

    // A record's members at indent (after its name label at indent - 1 when withLabel), unless the
    // record is one already being walked or the nesting is too deep.
    void Nested(const TypeInfo& record, void* at, const Path& path, const std::string& name, int indent,
                bool withLabel) {
        const bool cycle = std::find(outer.begin(), outer.end(), at) != outer.end();
        // outer already holds the config, so a record directly in it is tested with size 1. If
        // maxDepth were 3, records nested three deep would still show their members and a fourth
        // level would get only its (...) label.
        if (cycle || static_cast<int>(outer.size()) > DebugPanelConfigEditor::maxDepth) {
            return Label(name + " (...)", indent);
        }
        if (withLabel) Label(name, indent);
        outer.push_back(at);
        WalkMembers(record, at, path, withLabel ? indent + 1 : indent, false);
        outer.pop_back();
    }

    static bool IsRecord(const ValueType& type) {
        if (type.kind == ValueKind::Struct) return type.structType != nullptr;
        return type.kind == ValueKind::Nullable && type.element->kind == ValueKind::Struct &&
               type.element->structType != nullptr;
    }

    static std::string EnumText(const ValueType& type, const void* at) {
        if (at == nullptr || type.enumType == nullptr) return "";
        std::int64_t number = 0;
        // The size and sign of the enum decide how its bytes are read: a single byte with all bits
        // set is -1 when signed and 255 when unsigned, and the wrong choice would miss the value's
        // name.
        switch (type.enumBytes) {
            case 1:
                number = type.enumSigned ? *static_cast<const std::int8_t*>(at) : *static_cast<const std::uint8_t*>(at);
                break;
            case 2:
                number =
                    type.enumSigned ? *static_cast<const std::int16_t*>(at) : *static_cast<const std::uint16_t*>(at);
                break;
            case 4:
                number = type.enumSigned ? std::int64_t{*static_cast<const std::int32_t*>(at)}
                                         : std::int64_t{*static_cast<const std::uint32_t*>(at)};
                break;
            default: number = *static_cast<const std::int64_t*>(at); break;
        }
        const Engine::EnumValue* value = type.enumType->FindEnumValue(number);
        return value != nullptr ? value->name : std::to_string(number);
    }

    template <class T, class Row>
    void ValueRow(const Engine::Handle<Row>& rowTemplate, const Path& path, const std::string& name, int indent) {
        const Row* made = rowTemplate.Get();
        if (made == nullptr) return;
        Row& row = editor.TakeRow(*made);
        // Getter and setter share one unchanging copy of the path, since the caller's path ends
        // with the walk.
        const auto shared = std::make_shared<const Path>(path);
        row.Init(name, indent, Getter<T>(config, shared), Setter<T>(config, shared));
        editor.editors.emplace_back(&row);
    }

    void Label(const std::string& text, int indent) {
        const DebugPanelParamEditorLabel* made = templates.labelTemplate.Get();
        if (made == nullptr) return;
        editor.TakeRow(*made).Show(text, indent);
    }

    DebugPanelConfigEditor& editor;
    const ConfigEditorTemplates& templates;
    Engine::Handle<BalanceSettingsBase> config;
    std::vector<const void*> outer;   // the records being walked, outermost first
};

}  // namespace

// --- Section: the editor ---

void DebugPanelConfigEditor::UpdateView() {
    // Rows go under this component's own transform unless parent was set; TakeRow dereferences
    // parent, so it is settled before the walk.
    if (!parent) parent = &transform();
    Engine::Transform& rows = *parent;
    // The last build's rows wait to be taken again; anything else under parent goes.
    spareRows = std::move(madeRows);
    madeRows.clear();
    const std::vector<Engine::Transform*> old = rows.children();
    for (Engine::Transform* child : old) {
        const bool ours = std::any_of(spareRows.begin(), spareRows.end(), [child](const MadeRow& made) {
            return made.row && &made.row->transform() == child;
        });
        if (ours) {
            child->gameObject().SetActive(false);
        } else {
            DestroyNow(child->gameObject());
        }
    }
    editors.clear();
    BalanceSettingsBase* live = configInstance();
    const ConfigEditorTemplates* rowTemplates = templates.Get();
    const TypeInfo* type = live != nullptr ? live->GetTypeInfo() : nullptr;
    // With any of the three missing nothing is walked, so the old rows all stay spare, are
    // destroyed below and the view ends up empty.
    if (live != nullptr && rowTemplates != nullptr && type != nullptr) {
        Walker(*this, *rowTemplates, *live).WalkConfig(*type);
    }
    for (const MadeRow& spare : spareRows) {
        if (Engine::Component* row = spare.row.Get()) DestroyNow(row->gameObject());
    }
    spareRows.clear();
    Show();
}

void DebugPanelConfigEditor::Show() {
    for (const auto& row : editors) {
        if (auto* editor = dynamic_cast<IDebugPanelParamEditor*>(row.Get())) editor->Show();
    }
}

void ConfigEditorFromComponent::SetConfig(BalanceSettingsBase* value) {
    // The existing rows' getters and setters are tied to the config they were built for, so a new
    // config needs the rebuild; Show alone would go on reading the old one.
    config = value;
    UpdateView();
}

}  // namespace HalvernTools::DebugTools
