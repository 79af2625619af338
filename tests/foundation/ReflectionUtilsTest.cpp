/*
 * Builds small type registries by hand and checks how the reflection helpers find, call, read,
 * write and describe registered types by name. Most tests start from a Program, which fills a
 * registry with the sample types and makes it current, because the helpers are called without a
 * registry. Tests that need another shape fill their own registry, finalize it and then open a
 * ScopedCurrent. Static members of the sample types record what ran and outlive a test, so the
 * tests set or restore them around use. Failures mostly arrive as ToolkitError, and their text is
 * compared through ErrorOf.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/Registration.h"
#include "foundation/ReflectionCalls.h"
#include "foundation/ReflectionDescription.h"
#include "foundation/ReflectionMembers.h"
#include "foundation/ReflectionNames.h"
#include "foundation/ReflectionTypes.h"

namespace {

namespace RU = HalvernTools::ReflectionUtils;
using Engine::TypeInfo;
using Engine::TypeRegistry;
using HalvernTools::ToolkitError;

// A small program: an engine-like platform module, a toolkit module with a base with an abstract
// subclass, concrete ones, an open generic base with two closed forms, closed generic interfaces
// (one registered as an interface, one as a class that another class implements), and a game
// module with a type that shares a short name with a toolkit type.
struct PlatformBase : Engine::Reflectable {};
// The C++ members are public throughout. The visibility that the lookups obey comes from the
// arguments in Register, where created is protected and hidden is private.
struct ControllerBase : PlatformBase {
    // Counts calls of the registered EnsureInstance lambda, not constructions. It keeps its value
    // between tests, so a test that compares it must set it to 0 first.
    static inline int made = 0;
    static inline int created = 3;
    static inline int hidden = 9;
    static int Count() { return made; }
};
// The pure virtual Step keeps this class from being constructed, which is what lets the first test
// tell derived types from creatable ones.
struct AbstractController : ControllerBase {
    virtual void Step() = 0;
};
struct Alpha final : AbstractController {
    void Step() override {}
};
struct Beta final : ControllerBase {};
// No C++ template is involved. The class counts as generic because Register calls
// GenericDefinition() on it and ClosedFrom on its two subclasses.
struct ConfigBase : Engine::Reflectable {};   // stands for the open generic definition
// Registered with Class although its registered name looks like an interface, while IPool goes
// through Interface. The pair shows that assignability gives the same answers for both ways of
// registering.
struct ClosedInterface : Engine::Reflectable {};
struct IPool {
    virtual ~IPool() = default;
};
struct TreesConfig final : ConfigBase {};
struct WellConfig final : ConfigBase, IPool {};
struct Other final : Engine::Reflectable {};
namespace second {
// Shares the short name Beta with the toolkit's type but has another full name and module, so a
// lookup by short name has to choose between two candidates.
struct Beta final : Engine::Reflectable {};
}

// Tags.
struct Shown final : Engine::Attribute {
    explicit Shown(std::string shownAs) : caption(std::move(shownAs)) {}
    std::string caption;
};
// Carries no data, so tests can ask only whether it is present. It sits on Alpha alone, which
// leaves Beta as the negative case.
struct Marked final : Engine::Attribute {};

// A class with members of every kind.
struct Wallet : Engine::Reflectable {
    // The balance property reads and writes this same int, so a value set through the property
    // shows up here, and the Add and Pay calls move it from its start of 5.
    int coins = 5;
    // Read through the registered indexer: with the start values 1 and 2, index 1 gives 2.
    std::vector<int> history{1, 2};
    int secret = 7;
    std::string label = "purse";
    // Stays empty so that the property named empty returns a std::any without a value, the case
    // where a typed read must fall back to a zero value.
    std::any nothing;
    static inline float rate = 1.5f;
    // Notes which Note overload ran and with what arguments, since neither overload returns
    // anything.
    std::vector<std::string> log;

    [[nodiscard]] int balance() const { return coins; }
    void SetBalance(int value) { coins = value; }
    [[nodiscard]] std::any empty() const { return nothing; }
    // A bad index throws std::out_of_range. A negative one does too, because the cast to size_t
    // turns it into a very large number.
    [[nodiscard]] int at(int index) const { return history.at(static_cast<std::size_t>(index)); }
    void Add(int amount) { coins += amount; }
    [[nodiscard]] int Twice(int value) const { return 2 * value; }
    void Note(std::string text, int times) { log.push_back(text + std::to_string(times)); }
    // std::to_string prints a float with six decimals, so 0.5f is logged as "float 0.500000".
    void Note2(float value) { log.push_back("float " + std::to_string(value)); }
    // The length of the result proves that the argument arrived: 3 gives "xxx". A negative count
    // would become a huge size and make std::string throw.
    static std::string Make(int count) { return std::string(static_cast<std::size_t>(count), 'x'); }
    static int Pick(int value) { return value; }
    // Registered under the name Pick, as the int version is. The differing parameter types show
    // that a call by name does not use its arguments to choose between them.
    static int PickText(std::string text) { return static_cast<int>(text.size()); }
    void Pay(int amount) { coins -= amount; }
    // The type argument of a generic method arrives here as an ordinary first parameter, which
    // Register leaves out of the parameter names. With Beta and 7 the result is "Beta7".
    static std::string NameOf(const TypeInfo& type, int suffix) { return type.shortName + std::to_string(suffix); }
};
struct RichWallet final : Wallet {
    int gems = 2;
    // Adds 1 so that the result tells which Pick ran: for 3 this one gives 4, and the base's gives
    // 3.
    static int PickOne(int value) { return value + 1; }
    // Registered as Pay with a string parameter, so it stands beside the base's Pay(int) instead
    // of replacing it, and a call of Pay on this class becomes ambiguous.
    void PayIn(std::string currency) { log.push_back(currency); }
};
struct GoldWallet final : Wallet {
    // Takes double the amount so that the coins show which version ran: from 5, paying 1 leaves 3
    // here but 4 with the base's Pay.
    void PayTwice(int amount) { coins -= 2 * amount; }   // registered as an override of Pay
};

// Fills the registry with three modules. The order of the calls is part of what the tests check:
// type searches return types in registration order, so moving a line changes the expected lists.
void Register(TypeRegistry& registry) {
    {
        // The types registered while a GroupScope lives belong to its module, hence the inner
        // blocks. The true marks this module as the platform's, which the game searches pass by.
        const TypeRegistry::GroupScope platform(registry, "Engine", true);
        registry.Class<PlatformBase>("PlatformBase", "Engine.PlatformBase");
    }
    {
        const TypeRegistry::GroupScope toolkit(registry, "HalvernTools.Foundation");
        // Alpha and Beta add no static members of their own, so what the static tests reach
        // through them comes from this registration.
        registry.Class<ControllerBase, PlatformBase>("ControllerBase", "Tests.ControllerBase")
            .Static("EnsureInstance",
                    [] {
                        ++ControllerBase::made;
                        // The cast gives the lambda a pointer to Reflectable as its return type.
                        // Null is enough here, because the test looks at the counter and ignores
                        // the result.
                        return static_cast<Engine::Reflectable*>(nullptr);
                    })
            .StaticMethod("Count", &ControllerBase::Count)
            .StaticField("created", &ControllerBase::created, Engine::Visibility::Protected)
            .StaticField("hidden", &ControllerBase::hidden, Engine::Visibility::Private)
            .Tag(std::make_shared<Shown>("controllers"));
        registry.Class<AbstractController, ControllerBase>("AbstractController", "Tests.AbstractController");
        // Alpha gets its own tag here and also inherits the Shown tag of ControllerBase two levels
        // up, so one type covers both kinds of attribute lookup.
        registry.Class<Alpha, AbstractController>("Alpha", "Tests.Alpha").Tag(std::make_shared<Marked>());
        registry.Class<Beta, ControllerBase>("Beta", "Tests.Beta");
        // GenericDefinition() makes this the open form. Assignability then accepts TreesConfig and
        // WellConfig, which name it in ClosedFrom, as types that fit it.
        registry.Class<ConfigBase>("BalanceSettings`1", "Tests.BalanceSettings`1").GenericDefinition();
        registry.Class<ClosedInterface>("IClosed`1", "Tests.IClosed`1[System.Int32]");
        registry.Class<TreesConfig, ConfigBase>("TreesConfig", "Tests.TreesConfig")
            .ClosedFrom<ConfigBase>()
            .Implements<ClosedInterface>();
        registry.Interface<IPool>("IPool`1", "Tests.IPool`1[Tests.WellConfig]");
        registry.Class<WellConfig, ConfigBase>("WellConfig", "Tests.WellConfig")
            .ClosedFrom<ConfigBase>()
            .Implements<IPool>();
        registry.Class<Other>("Other", "Tests.Other");
        // Add must stay the first method, because a test takes methods.front() and expects a
        // method description. The third value in Add's option braces is what the description
        // prints as "virtual". Note and Pick are each registered twice on purpose, to give
        // ambiguous names.
        registry.Class<Wallet>("Wallet", "Tests.Wallet")
            .Field("coins", &Wallet::coins)
            .Field("history", &Wallet::history)
            .Field("secret", &Wallet::secret)
            .Field("label", &Wallet::label)
            .Property("balance", &Wallet::balance, &Wallet::SetBalance)
            .Property("empty", &Wallet::empty)
            .StaticProperty<float>(
                "rate", [] { return Wallet::rate; }, [](float value) { Wallet::rate = value; })
            .Indexer(&Wallet::at)
            .Method("Add", &Wallet::Add, {"amount"}, {Engine::Visibility::Public, {}, true, false})
            .Method("Twice", &Wallet::Twice, {"value"}, {Engine::Visibility::Private})
            .Method("Note", &Wallet::Note, {"text", "times"})
            .Method("Note", &Wallet::Note2, {"value"})
            .StaticMethod("Make", &Wallet::Make, {"count"})
            .StaticMethod("Pick", &Wallet::Pick, {"value"})
            .StaticMethod("Pick", &Wallet::PickText, {"text"})
            .Method("Pay", &Wallet::Pay, {"amount"})
            .StaticGenericMethod("NameOf", &Wallet::NameOf, {"suffix"})
            .Tag("coins", std::make_shared<Shown>("money"))
            .Tag("balance", std::make_shared<Shown>("balance"))
            .Tag("rate", std::make_shared<Shown>("rate"));
        // Neither this Pay nor GoldWallet's carries an override mark. They differ in the
        // parameter: a string here leaves the base's Pay(int) visible, while the int in GoldWallet
        // matches it and hides it.
        registry.Class<RichWallet, Wallet>("RichWallet", "Tests.RichWallet")
            .Field("gems", &RichWallet::gems)
            .StaticMethod("Pick", &RichWallet::PickOne, {"value"})
            .Method("Pay", &RichWallet::PayIn, {"currency"});
        registry.Class<GoldWallet, Wallet>("GoldWallet", "Tests.GoldWallet")
            .Method("Pay", &GoldWallet::PayTwice, {"amount"});
    }
    {
        // The module that the tests expect as the executing one. It holds a single type, so
        // results limited to it are easy to tell from the toolkit's.
        const TypeRegistry::GroupScope game(registry, "Pomvale");
        registry.Class<second::Beta>("Beta", "Tests.Second.Beta");
    }
    // Comes after the last registration and before any lookup, an order that the tests with their
    // own registry keep too.
    registry.Finalize();
}

// Owns the registry and keeps it current for the life of a test. Members are destroyed in reverse
// order, so the scope ends before the registry that it points to; swapping the two would break
// that.
struct Program {
    TypeRegistry registry;
    // The comma expression runs Register first and then yields the registry, so the registry is
    // filled and finalized by the time it becomes current.
    TypeRegistry::ScopedCurrent scoped{(Register(registry), registry)};
};

// Turns types into short names in the same order, so that matchers can compare readable lists. The
// pointers are followed unchecked and must not be null.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types) names.push_back(type->shortName);
    return names;
}

// Runs the call and returns the message of the ToolkitError it throws, or "no failure" when it
// returns normally. Another kind of exception passes through and fails the test, so a wrong
// exception type is not mistaken for the expected message.
template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const ToolkitError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(ReflectionUtils, DerivedTypesComeInRegistrationOrderAndFilterToConcrete) {
    Program program;
    const auto derived = RU::GetAllDerivedTypes<ControllerBase>();
    EXPECT_THAT(Names(derived), testing::ElementsAre("AbstractController", "Alpha", "Beta"));
    std::vector<const TypeInfo*> concrete;
    // The search returns abstract types as well, so code that wants to create instances has to
    // filter with CanCreateInstance, as here. Of the three types found, AbstractController drops
    // out.
    for (const TypeInfo* type : derived) {
        if (RU::CanCreateInstance(*type)) concrete.push_back(type);
    }
    EXPECT_THAT(Names(concrete), testing::ElementsAre("Alpha", "Beta"));
    EXPECT_THROW((void)RU::CreateInstance(program.registry.Get<AbstractController>()), ToolkitError);
    // The template argument is the type that the caller wants back. Beta derives from
    // ControllerBase, so this works, while the next line asks for a Beta and names an unrelated
    // class.
    EXPECT_NE(RU::CreateInstance<ControllerBase>(program.registry.Get<Beta>()), nullptr);
    EXPECT_THROW((void)RU::CreateInstance<Beta>(program.registry.Get<Other>()), ToolkitError);
    EXPECT_THROW((void)RU::CreateInstance(program.registry.Get<Beta>(), {std::any(1)}), ToolkitError)
        << "only the default constructor is known";
    // Four classes descend from PlatformBase: ControllerBase, AbstractController, Alpha and Beta.
    // The base may lie in the platform's module even though that module's own types are left out
    // of searches.
    EXPECT_TRUE(RU::GetAllDerivedTypes<PlatformBase>().size() > 3) << "the platform's base still finds program classes";
    EXPECT_THAT(Names(RU::GetAllGameAssemblyTypes()), testing::Not(testing::Contains("PlatformBase")))
        << "the type searches pass the platform's module by";
}

// Checks the special treatment of the open generic base: it accepts its closed forms, while a
// closed generic interface accepts itself but not its implementer.
TEST(ReflectionUtils, AssignabilityWithGenerics) {
    Program program;
    const TypeInfo& open = program.registry.Get<ConfigBase>();
    struct Case {
        const char* name;
        // References into the registry owned by program, which therefore has to outlive the table.
        const TypeInfo& base;
        const TypeInfo& given;
        bool expected;
    };
    const Case cases[] = {
        {"open generic base and a closed form's class", open, program.registry.Get<TreesConfig>(), true},
        {"open generic base and an unrelated class", open, program.registry.Get<Other>(), false},
        {"plain base and an indirect subclass", program.registry.Get<ControllerBase>(), program.registry.Get<Alpha>(),
         true},
        {"a class and its base", program.registry.Get<Alpha>(), program.registry.Get<ControllerBase>(), false},
        {"closed generic interface and its implementer", program.registry.Get<IPool>(),
         program.registry.Get<WellConfig>(), false},
        {"closed generic interface and itself", program.registry.Get<IPool>(), program.registry.Get<IPool>(), true},
        {"closed generic registered as a class, and its implementer", program.registry.Get<ClosedInterface>(),
         program.registry.Get<TreesConfig>(), false},
        {"closed form's class and itself", program.registry.Get<TreesConfig>(), program.registry.Get<TreesConfig>(),
         true},
        {"closed form's class and another closed form", program.registry.Get<TreesConfig>(),
         program.registry.Get<WellConfig>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RU::IsAssignableFromAllowingGenerics(c.base, c.given), c.expected);
    }
    EXPECT_THAT(Names(RU::GetAllDerivedTypes(open)), testing::ElementsAre("TreesConfig", "WellConfig"));
    // Implementing an interface does not make a class a derived type in this search. WellConfig
    // implements IPool and TreesConfig implements ClosedInterface, yet both lists are empty.
    EXPECT_THAT(Names(RU::GetAllDerivedTypes(program.registry.Get<IPool>())), testing::IsEmpty());
    EXPECT_THAT(Names(RU::GetAllDerivedTypes(program.registry.Get<ClosedInterface>())), testing::IsEmpty());
}

// Each GroupScope name becomes one module, and the helpers pick modules out by role or by name. A
// role with no registered module gives a null pointer, as the two editor lookups show.
TEST(ReflectionUtils, ModulesAreTheRegistrationGroups) {
    Program program;
    const RU::Assembly* foundation = RU::GetFirstPassAssembly();
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(foundation->name, "HalvernTools.Foundation");
    ASSERT_NE(RU::GetExecutingAssembly(), nullptr);
    // The Beta here is the one from the game module. The toolkit's Beta has the same short name
    // but belongs to another module's list.
    EXPECT_THAT(Names(RU::GetExecutingAssembly()->types), testing::ElementsAre("Beta"));
    EXPECT_EQ(RU::GetEditorAssembly(), nullptr);
    EXPECT_EQ(RU::GetEditorFirstPassAssembly(), nullptr);
    EXPECT_FALSE(RU::DoesAssemblyExist("Nope"));

    std::vector<std::string> visited;
    RU::ForEachGameAssembly([&](const RU::Assembly& assembly) { visited.push_back(assembly.name); });
    EXPECT_THAT(visited, testing::ElementsAre("HalvernTools.Foundation", "Pomvale"));

    std::vector<std::string> all;
    // The last argument says whether the platform's types are visited too. With true, PlatformBase
    // comes first because it was registered first.
    RU::IterateTypes([&](const TypeInfo& type) { all.push_back(type.shortName); }, true);
    EXPECT_EQ(all.front(), "PlatformBase");
    std::vector<std::string> game;
    RU::IterateTypes([&](const TypeInfo& type) { game.push_back(type.shortName); }, false);
    // The platform module holds exactly one type, hence the difference of 1. Registering another
    // type there would require this number to change.
    EXPECT_EQ(game.size() + 1, all.size());

    // Limits the search to the game module. Its only type is named Beta but does not derive from
    // ControllerBase, so nothing is found.
    EXPECT_THAT(Names(RU::GetAllDerivedTypes(program.registry.Get<ControllerBase>(), *RU::GetExecutingAssembly())),
                testing::IsEmpty());
}

TEST(ReflectionUtils, AModuleRegisteredInPartsKeepsTheRegistrationOrder) {
    // The kit's way: its first part, another module, then its second part.
    TypeRegistry registry;
    {
        const TypeRegistry::GroupScope kit(registry, "HcUtils");
        registry.Class<Alpha>("Alpha", "Tests.Alpha");
    }
    {
        const TypeRegistry::GroupScope game(registry, "Pomvale");
        registry.Class<Beta>("Beta", "Tests.Beta");
    }
    {
        // Opening a scope with a name already used adds to that module instead of starting a
        // second one. Other therefore joins Alpha in HcUtils, yet still comes after Beta in the
        // list across modules.
        const TypeRegistry::GroupScope kit(registry, "HcUtils");
        registry.Class<Other>("Other", "Tests.Other");
    }
    registry.Finalize();
    // Opened only after Finalize, so the helpers see a complete registry.
    const TypeRegistry::ScopedCurrent scoped(registry);
    EXPECT_THAT(Names(RU::GetAllGameAssemblyTypes()), testing::ElementsAre("Alpha", "Beta", "Other"));
    std::vector<std::string> modules;
    RU::ForEachGameAssembly([&](const RU::Assembly& assembly) { modules.push_back(assembly.name); });
    EXPECT_THAT(modules, testing::ElementsAre("HcUtils", "Pomvale")) << "one module of each name";
    ASSERT_NE(RU::GetAssemblyByName("HcUtils"), nullptr);
    EXPECT_THAT(Names(RU::GetAssemblyByName("HcUtils")->types), testing::ElementsAre("Alpha", "Other"));
}

// Covers the two switches of a lookup by name: whether the platform's module is searched, and
// whether the text is compared with the full name or the short one.
TEST(ReflectionUtils, NamesAndLookups) {
    Program program;
    struct Case {
        const char* name;
        bool allModules;
        bool fullName;
        const char* expected;   // nullptr: none
    };
    const Case cases[] = {
        {"Beta", false, false, "Tests.Second.Beta"},     // the last match wins
        {"Tests.Beta", false, true, "Tests.Beta"},
        {"Beta", false, true, nullptr},                  // a short name is no full name
        {"Engine.PlatformBase", false, true, nullptr},   // not the game's code
        {"Engine.PlatformBase", true, true, "Engine.PlatformBase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeInfo* found = RU::GetTypeByName(c.name, c.allModules, c.fullName);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            // An ASSERT, because the next line follows the pointer. When it fails it leaves the
            // whole test, so later cases do not run.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->fullName, c.expected);
        }
    }
    // Naming a module settles the clash: among the toolkit's types, the short name Beta can mean
    // only Tests.Beta.
    EXPECT_EQ(RU::GetTypeByName("Beta", *RU::GetFirstPassAssembly(), false)->fullName, "Tests.Beta");
    EXPECT_TRUE(RU::DoesClassExistInGameAssembly("Tests.Other"));
    EXPECT_FALSE(RU::DoesClassExistInGameAssembly(""));
    EXPECT_FALSE(RU::DoesClassExistInGameAssembly("Engine.PlatformBase"));
    EXPECT_TRUE(RU::DoesClassExist("Engine.PlatformBase"));
}

// The C++ types are not nested in one another. The nesting comes from the plus signs in the
// registered full names, such as T.Outer+Inner+Deep.
TEST(ReflectionUtils, NestedTypesComeDepthFirst) {
    TypeRegistry registry;
    struct Outer : Engine::Reflectable {};
    struct Inner : Engine::Reflectable {};
    struct Deep : Engine::Reflectable {};
    struct Sibling : Engine::Reflectable {};
    registry.Class<Outer>("Outer", "T.Outer");
    registry.Class<Sibling>("Sibling", "T.Outer+Sibling");
    // Registered ahead of its parent Inner on purpose. The visit still reaches Inner first and
    // Deep after it, while Sibling precedes Inner because siblings keep registration order.
    registry.Class<Deep>("Deep", "T.Outer+Inner+Deep");
    registry.Class<Inner>("Inner", "T.Outer+Inner");
    registry.Finalize();
    TypeRegistry::ScopedCurrent scoped(registry);
    std::vector<std::string> seen;
    // The visit starts with the type passed in, so Outer itself is the first name seen.
    RU::IterateNestedTypesRecursively(registry.Get<Outer>(),
                                      [&](const TypeInfo& type) { seen.push_back(type.shortName); });
    EXPECT_THAT(seen, testing::ElementsAre("Outer", "Sibling", "Inner", "Deep"));
}

TEST(ReflectionUtils, StaticCallsWalkUpTheChain) {
    Program program;
    // The counter is static and may hold a value from an earlier run. From 0, the single
    // EnsureInstance call below brings it to 1, which Count then returns.
    ControllerBase::made = 0;
    (void)RU::CallStaticMethod(program.registry.Get<Alpha>(), "EnsureInstance");
    EXPECT_EQ(ControllerBase::made, 1) << "found on a base class";
    EXPECT_EQ(RU::CallStaticMethod<int>(program.registry.Get<Alpha>(), "Count"), 1);
    EXPECT_EQ(ErrorOf([&] { (void)RU::CallStaticMethod(program.registry.Get<Alpha>(), "EnsureInstanse"); }),
              "static method EnsureInstanse not found in Alpha");
    EXPECT_EQ(RU::CallStaticMethod<std::string>(program.registry.Get<Wallet>(), "Make", {std::any(3)}), "xxx");
    // Numbers are not converted between types: 3.0f is refused for an int parameter although its
    // value is whole.
    EXPECT_THAT(ErrorOf([&] { (void)RU::CallStaticMethod(program.registry.Get<Wallet>(), "Make", {std::any(3.0f)}); }),
                testing::HasSubstr("cannot be converted"));
    EXPECT_THAT(ErrorOf([&] { (void)RU::CallStaticMethod(program.registry.Get<Wallet>(), "Make"); }),
                testing::HasSubstr("Parameter count mismatch"));
    // Takes the type argument, then the parameter types that pick the method, then the arguments.
    // The type argument is not listed among the parameter types, so {typeid(int)} describes NameOf
    // with its suffix alone.
    const std::any named = RU::CallStaticGenericMethod(program.registry.Get<Wallet>(), "NameOf",
                                                       program.registry.Get<Beta>(), {typeid(int)}, {std::any(7)});
    EXPECT_EQ(std::any_cast<std::string>(named), "Beta7");
    // The argument matches the stated type float, but no NameOf takes a float, so the search for
    // the method fails.
    EXPECT_THROW((void)RU::CallStaticGenericMethod(program.registry.Get<Wallet>(), "NameOf",
                                                   program.registry.Get<Beta>(), {typeid(float)}, {std::any(7.0f)}),
                 ToolkitError);
}

// A name shared by several visible methods is an error even when the arguments would fit just one.
// The static search stops at the nearest class that has the name, while CallMethod gathers
// candidates from the bases too and drops those that an override hides.
TEST(ReflectionUtils, AnAmbiguousMethodNameFails) {
    Program program;
    const TypeInfo& wallet = program.registry.Get<Wallet>();
    const TypeInfo& rich = program.registry.Get<RichWallet>();
    RichWallet richWallet;
    GoldWallet gold;
    Wallet plain;
    struct Case {
        const char* name;
        // The calls capture the objects by reference and run later in the loop, once each. The
        // coin checks after the loop rely on that single run.
        std::function<std::any()> call;
        const char* message;   // nullptr: the call succeeds
    };
    const Case cases[] = {
        {"two static overloads, the int one's argument",
         [&] { return RU::CallStaticMethod(wallet, "Pick", {std::any(3)}); }, "Ambiguous match found for Wallet.Pick"},
        {"two static overloads, the text one's argument",
         [&] { return RU::CallStaticMethod(wallet, "Pick", {std::any(std::string("ab"))}); },
         "Ambiguous match found for Wallet.Pick"},
        {"a subclass's own static method comes first",
         [&] { return RU::CallStaticMethod(rich, "Pick", {std::any(3)}); }, nullptr},
        {"a static generic method found by name needs its type argument",
         [&] { return RU::CallStaticMethod(wallet, "NameOf", {std::any(1)}); },
         "cannot be invoked without its type argument"},
        {"a method of a base and one of a subclass", [&] { return RU::CallMethod(richWallet, "Pay", {std::any(1)}); },
         "Ambiguous match found for RichWallet.Pay"},
        {"the base alone has one", [&] { return RU::CallMethod(plain, "Pay", {std::any(1)}); }, nullptr},
        {"an override hides the base's method", [&] { return RU::CallMethod(gold, "Pay", {std::any(1)}); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message == nullptr) {
            EXPECT_NO_THROW((void)c.call());
        } else {
            EXPECT_THAT(ErrorOf(c.call), testing::HasSubstr(c.message));
        }
    }
    EXPECT_EQ(RU::CallStaticMethod<int>(rich, "Pick", {std::any(3)}), 4);
    // One successful Pay of 1 from 5 coins. The wallet of the RichWallet case is separate, since
    // its call fails as ambiguous.
    EXPECT_EQ(plain.coins, 4);
    EXPECT_EQ(gold.coins, 3) << "the override ran, not the base's Pay";
}

// Compares whole messages, so a change of wording in the helpers must be matched here. Reading or
// setting through a template type speaks of an invalid cast, while a wrong std::any argument or
// value speaks of an object that cannot be converted.
TEST(ReflectionUtils, FailuresNameTypesAsTheRegistryNamesThem) {
    Program program;
    Wallet wallet;
    const TypeInfo& type = program.registry.Get<Wallet>();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"a property read as another type", [&] { (void)RU::GetProperty<float>(wallet, "balance"); },
         "Specified cast is not valid: property balance holds a System.Int32, not a System.Single"},
        {"a static property read as another type", [&] { (void)RU::GetStaticField<std::string>(type, "rate"); },
         "Specified cast is not valid: static member rate holds a System.Single, not a System.String"},
        {"a result read as another type", [&] { (void)RU::CallStaticMethod<int>(type, "Make", {std::any(1)}); },
         "Specified cast is not valid: the result of Make holds a System.String, not a System.Int32"},
        {"an argument of another type", [&] { (void)RU::CallStaticMethod(type, "Make", {std::any(2.5)}); },
         "Object of type 'System.Double' cannot be converted to System.Int32, the type of parameter 0 of Wallet.Make"},
        {"a value of another type for a field",
         [&] { RU::SetValue(*RU::FindInstanceField(type, "coins"), &wallet, std::any(std::string("x"))); },
         "Object of type 'System.String' cannot be converted to System.Int32 for the field Wallet.coins"},
        {"a property set with another type", [&] { RU::SetProperty<float>(wallet, "balance", 1.0f); },
         "Specified cast is not valid: property balance is a System.Int32, not a System.Single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.call), c.message);
    }
}

// Static field lookup goes up through the bases but respects visibility: a private field is seen
// from its own class only, and a protected one from subclasses too.
TEST(ReflectionUtils, StaticMembersFollowTheirVisibility) {
    Program program;
    const TypeInfo& beta = program.registry.Get<Beta>();
    const TypeInfo& base = program.registry.Get<ControllerBase>();
    EXPECT_NE(RU::GetStaticFieldInfo(beta, "created"), nullptr) << "a base's protected static is inherited";
    EXPECT_EQ(RU::GetStaticFieldInfo(beta, "hidden"), nullptr) << "a base's private static is not";
    EXPECT_NE(RU::GetStaticFieldInfo(base, "hidden"), nullptr) << "the type's own private static is seen";
    EXPECT_EQ(RU::GetStaticField<int>(beta, "created"), 3);
    // Written through Beta, but there is one C++ variable behind it, so ControllerBase::created
    // changes for every type that inherits it.
    RU::SetStaticField<int>(beta, "created", 4);
    EXPECT_EQ(ControllerBase::created, 4);
    // Puts back the start value of 3, which the read above expects if the test runs again in the
    // same process.
    ControllerBase::created = 3;

    Wallet::rate = 1.5f;
    // RichWallet has no static field named rate, so the lookup goes on to static properties and
    // finds the one registered on Wallet.
    EXPECT_FLOAT_EQ(RU::GetStaticField<float>(program.registry.Get<RichWallet>(), "rate"), 1.5f)
        << "a static property when there is no static field";
    // The last argument decides what a missing name means: false gives an empty std::any, true
    // throws with the message checked below.
    EXPECT_FALSE(RU::GetStaticField(beta, "missing", false).has_value());
    EXPECT_EQ(ErrorOf([&] { (void)RU::GetStaticField(beta, "missing", true); }),
              "Beta has no static field or property with name missing");
    EXPECT_THAT(ErrorOf([&] { RU::SetStaticField<float>(beta, "created", 1.0f); }),
                testing::HasSubstr("cast is not valid"));
}

TEST(ReflectionUtils, InstanceMembersByName) {
    Program program;
    RichWallet wallet;
    EXPECT_EQ(RU::GetField<int>(wallet, "coins"), 5) << "inherited public field";
    EXPECT_EQ(RU::GetField<int>(wallet, "gems"), 2);
    RU::SetField<std::string>(wallet, "label", "bag");
    EXPECT_EQ(wallet.label, "bag");
    EXPECT_EQ(RU::GetProperty<int>(wallet, "balance"), 5);
    // The property setter writes coins, so the change to 11 is visible in the field without a
    // second lookup.
    RU::SetProperty<int>(wallet, "balance", 11);
    EXPECT_EQ(wallet.coins, 11);
    // The getter returns an empty std::any. A typed read turns that into int's 0 and does not
    // report a bad cast.
    EXPECT_EQ(RU::GetProperty<int>(wallet, "empty"), 0) << "a none value gives the zero value";

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const Case failures[] = {
        {"missing field", [&] { (void)RU::GetField<int>(wallet, "gold"); }, "Field gold not found in RichWallet"},
        {"field of another type", [&] { (void)RU::GetField<float>(wallet, "coins"); },
         "Specified cast is not valid: field coins is a System.Int32, not a System.Single"},
        {"missing property", [&] { (void)RU::GetProperty(wallet, "debt"); }, "Property debt not found in RichWallet"},
        {"read-only property", [&] { RU::SetProperty<std::any>(wallet, "empty", std::any()); },
         "Property empty of RichWallet has no setter"},
        {"unregistered class",
         [] {
             // A local class that Register never sees. The failure has to name the missing
             // registration, not claim that the class lacks a field x.
             struct Loose : Engine::Reflectable {
             } loose;
             (void)RU::GetField<int>(loose, "x");
         },
         "is not registered, so its member x cannot be found"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        // Substrings, because the message for the unregistered class begins with text that the
        // table leaves out.
        EXPECT_THAT(ErrorOf(c.call), testing::HasSubstr(c.message));
    }
}

// Works on member descriptions, which are found once and then used with any fitting object, in
// contrast to the helpers that look a name up at every call.
TEST(ReflectionUtils, MemberDescriptionsReadAndWrite) {
    Program program;
    Wallet wallet;
    const TypeInfo& type = program.registry.Get<Wallet>();
    // The lookup result is followed unchecked, which is fine only because coins and balance are
    // registered on Wallet.
    const RU::MemberInfo coins = *RU::FindInstanceField(type, "coins");
    const RU::MemberInfo balance = *RU::FindInstanceProperty(type, "balance");
    EXPECT_EQ(std::any_cast<int>(RU::GetValue(coins, &wallet)), 5);
    RU::SetValue(balance, &wallet, std::any(8));
    EXPECT_EQ(wallet.coins, 8);
    EXPECT_EQ(RU::GetFieldPropertyType(&coins)->kind, Engine::ValueKind::Int32);
    EXPECT_EQ(RU::GetFieldPropertyType(nullptr), nullptr);
    // Built by hand to get a method description: the two null pointers leave the field and
    // property slots empty, and the last value is the owning type.
    const RU::MemberInfo add{RU::MemberKind::Method, nullptr, nullptr, &type.methods.front(), &type};
    EXPECT_EQ(RU::GetFieldPropertyType(&add), nullptr);
    EXPECT_THROW((void)RU::GetValue(add, &wallet), ToolkitError);
    // A refused value throws from SetValue too, so the type check does not depend on the typed
    // helpers.
    EXPECT_THROW(RU::SetValue(coins, &wallet, std::any(std::string("x"))), ToolkitError);
    EXPECT_THROW((void)RU::GetValue(coins, nullptr), ToolkitError) << "an instance field needs its object";
    // A description that names no member is neither a field nor a property, and says so.
    EXPECT_THAT(ErrorOf([] { (void)RU::GetValue(RU::MemberInfo{}, nullptr); }),
                testing::HasSubstr("GetValue takes a field or a property"));
    EXPECT_THAT(ErrorOf([] { RU::SetValue(RU::MemberInfo{}, nullptr, std::any(1)); }),
                testing::HasSubstr("SetValue takes a field or a property"));

    // The indexer is chosen by its index type and is inherited: the search starts at RichWallet
    // and finds the one that Wallet registers. Asking for a float index gives null.
    const Engine::PropertyInfo* indexer = RU::GetIndexerInfo(program.registry.Get<RichWallet>(), typeid(int));
    ASSERT_NE(indexer, nullptr);
    // The getter is called with a pointer to the Reflectable base, hence the cast. Index 1 of the
    // history {1, 2} holds 2.
    EXPECT_EQ(std::any_cast<int>(indexer->getAt(static_cast<Engine::Reflectable*>(&wallet), 1)), 2);
    EXPECT_EQ(RU::GetIndexerInfo(type, typeid(float)), nullptr);
}

TEST(ReflectionUtils, TagsAsAttributes) {
    Program program;
    const TypeInfo& alpha = program.registry.Get<Alpha>();
    const auto shown = RU::GetAllAttributeInstances<Shown>(alpha);
    ASSERT_EQ(shown.size(), 1u) << "inherited from ControllerBase";
    EXPECT_EQ(shown.front()->caption, "controllers");
    EXPECT_TRUE(RU::HasAttribute<Marked>(alpha));
    EXPECT_FALSE(RU::HasAttribute<Marked>(program.registry.Get<Beta>()));
    // Starts as null so that the failed lookup can be shown to leave it null, and the later
    // successful one returns true for Alpha.
    const Marked* marked = nullptr;
    EXPECT_FALSE(RU::TryGetAttribute<Marked>(program.registry.Get<Beta>(), marked));
    EXPECT_EQ(marked, nullptr);
    EXPECT_TRUE(RU::TryGetAttribute<Marked>(alpha, marked));

    std::vector<std::string> tagged;
    // RichWallet inherits the tagged coins and balance but not the static property rate. This is
    // narrower than GetStaticField, which does find rate through RichWallet.
    for (const RU::MemberInfo& member : RU::GetMembersWithAttribute<Shown>(program.registry.Get<RichWallet>())) {
        tagged.push_back(member.name());
    }
    EXPECT_THAT(tagged, testing::ElementsAre("coins", "balance"))
        << "fields first; a base's static property is not inherited";
    tagged.clear();
    for (const RU::MemberInfo& member : RU::GetMembersWithAttribute<Shown>(program.registry.Get<Wallet>())) {
        tagged.push_back(member.name());
    }
    EXPECT_THAT(tagged, testing::ElementsAre("coins", "balance", "rate"));
    // A tag for a member name that the class has not registered is refused while registering, with
    // the engine's own error type and not ToolkitError. The temporary registry keeps the failed
    // attempt away from program's.
    EXPECT_THROW(TypeRegistry().Class<Other>("Other", "X.Other").Tag("none", std::make_shared<Marked>()),
                 Engine::EngineError);
}

TEST(ReflectionUtils, InstanceCalls) {
    Program program;
    RichWallet wallet;
    RU::CallMethod(wallet, "Add", {std::any(4)});
    // Add was given 4 on top of the initial 5.
    EXPECT_EQ(wallet.coins, 9) << "a base's public method";
    Wallet plain;
    EXPECT_EQ(std::any_cast<int>(RU::CallMethod(plain, "Twice", {std::any(3)})), 6) << "found though private";
    EXPECT_EQ(ErrorOf([&] { RU::CallMethod(wallet, "Twice", {std::any(3)}); }), "Method Twice not found in RichWallet")
        << "a base's private method is not the subclass's";
    EXPECT_EQ(std::any_cast<std::string>(RU::CallMethod(wallet, "Make", {std::any(2)})), "xx") << "a static one too";
    // The float would fit only one of the two Note overloads, but CallMethod still reports the
    // name as ambiguous. The calls with explicit parameter types below are the way to choose.
    EXPECT_EQ(ErrorOf([&] { RU::CallMethod(wallet, "Note", {std::any(1.0f)}); }),
              "Ambiguous match found for RichWallet.Note");
    EXPECT_EQ(ErrorOf([&] { RU::CallMethod(wallet, "Spend"); }), "Method Spend not found in RichWallet");

    // Each argument comes paired with its parameter type, and the list of types selects the
    // overload: string and int give "a2", a single float gives the other entry.
    RU::CallMethodExplicitParamTypes(wallet, "Note",
                                     {{typeid(std::string), std::any(std::string("a"))}, {typeid(int), std::any(2)}});
    RU::CallMethodExplicitParamTypes(wallet, "Note", {{typeid(float), std::any(0.5f)}});
    EXPECT_THAT(wallet.log, testing::ElementsAre("a2", "float 0.500000"));
    EXPECT_THROW(RU::CallMethodExplicitParamTypes(plain, "Twice", {{typeid(int), std::any(1)}}), ToolkitError)
        << "only public methods";
}

// A purse with methods of every visibility, instance and static, and a pouch that derives from it and
// overrides Spend: which of them each call by name sees from the pouch or the purse.
struct Purse : Engine::Reflectable {
    // Each method writes its own label here, and nothing else records the call. An empty string
    // after a call therefore means that no method ran.
    static inline std::string ran;
    void Open() { ran = "Purse.Open"; }
    void Count() { ran = "Purse.Count"; }
    void Shake() { ran = "Purse.Shake"; }
    void Spend(int) { ran = "Purse.Spend"; }
    static void Hide() { ran = "Purse.Hide"; }
    static void Sort() { ran = "Purse.Sort"; }
};
struct Pouch final : Purse {
    // Registered under the name Spend but labelled "Pouch.Spend", so the test can tell it from the
    // base's version by what it records.
    void SpendAll(int) { ran = "Pouch.Spend"; }
};

// Sets three rules side by side. CallMethod sees private methods of the object's own class but
// only public and protected ones of a base. CallStaticMethod reaches even a base's private static,
// and passes instance methods by. CallMethodExplicitParamTypes admits public methods alone.
TEST(ReflectionUtils, EachCallByNameSeesTheMethodsItsRuleAdmits) {
    TypeRegistry registry;
    registry.Class<Purse>("Purse", "Tests.Purse")
        .Method("Open", &Purse::Open)
        .Method("Count", &Purse::Count, {}, {Engine::Visibility::Private})
        .Method("Shake", &Purse::Shake, {}, {Engine::Visibility::Protected})
        .Method("Spend", &Purse::Spend, {"amount"}, {Engine::Visibility::Public, {}, true, false})
        .StaticMethod("Hide", &Purse::Hide, {}, {Engine::Visibility::Private})
        .StaticMethod("Sort", &Purse::Sort, {}, {Engine::Visibility::Protected});
    // Has the same name and int parameter as the Spend of Purse, so it hides that one and the call
    // is not ambiguous.
    registry.Class<Pouch, Purse>("Pouch", "Tests.Pouch").Method("Spend", &Pouch::SpendAll, {"amount"});
    registry.Finalize();
    TypeRegistry::ScopedCurrent scoped(registry);
    Purse purse;
    Pouch pouch;
    const TypeInfo& pouchType = registry.Get<Pouch>();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* ran;   // nullptr: the call fails with the message
        const char* message;
    };
    const Case cases[] = {
        {"CallMethod: the class's own private method", [&] { RU::CallMethod(purse, "Count"); }, "Purse.Count", ""},
        {"CallMethod: a base's private method", [&] { RU::CallMethod(pouch, "Count"); }, nullptr,
         "Method Count not found in Pouch"},
        {"CallMethod: a base's protected method", [&] { RU::CallMethod(pouch, "Shake"); }, "Purse.Shake", ""},
        {"CallMethod: a base's private static", [&] { RU::CallMethod(pouch, "Hide"); }, nullptr,
         "Method Hide not found in Pouch"},
        {"CallMethod: a base's protected static", [&] { RU::CallMethod(pouch, "Sort"); }, "Purse.Sort", ""},
        {"CallMethod: an override hides the base's", [&] { RU::CallMethod(pouch, "Spend", {std::any(1)}); },
         "Pouch.Spend", ""},
        {"CallStaticMethod: a base's private static", [&] { (void)RU::CallStaticMethod(pouchType, "Hide"); },
         "Purse.Hide", ""},
        {"CallStaticMethod: an instance method", [&] { (void)RU::CallStaticMethod(pouchType, "Open"); }, nullptr,
         "static method Open not found in Pouch"},
        {"CallMethodExplicitParamTypes: the override",
         [&] {
             // Even with explicit types the override is chosen over the base's method, although
             // both are public and take an int.
             RU::CallMethodExplicitParamTypes(pouch, "Spend", {{typeid(int), std::any(1)}});
         },
         "Pouch.Spend", ""},
        {"CallMethodExplicitParamTypes: the class's own private method",
         [&] { RU::CallMethodExplicitParamTypes(purse, "Count", {}); }, nullptr,
         "Public method Count with 0 parameters of the given types not found in Purse"},
        {"CallMethodExplicitParamTypes: a base's protected method",
         [&] { RU::CallMethodExplicitParamTypes(pouch, "Shake", {}); }, nullptr,
         "Public method Shake with 0 parameters of the given types not found in Pouch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the label of the case before; otherwise a failing call could appear to have run a
        // method.
        Purse::ran.clear();
        const std::string error = ErrorOf(c.call);
        if (c.ran != nullptr) {
            EXPECT_EQ(error, "no failure");
            EXPECT_EQ(Purse::ran, c.ran);
        } else {
            EXPECT_EQ(error, c.message);
            // A refused call must also have had no effect, so the message alone is not enough.
            EXPECT_EQ(Purse::ran, "");
        }
    }
    // FindMethod follows the same visibility rule as CallMethod but gives null where CallMethod
    // throws, so a caller can ask first.
    EXPECT_EQ(RU::FindMethod(pouch, "Count"), nullptr) << "what a click finds, as CallMethod does";
    EXPECT_NE(RU::FindMethod(purse, "Count"), nullptr);
}

TEST(ReflectionUtils, DescriptionTexts) {
    Program program;
    const TypeInfo& wallet = program.registry.Get<Wallet>();
    const std::string members = RU::GetMembersDescription(wallet);
    EXPECT_THAT(members, testing::StartsWith("Tests.Wallet members:\n"));
    // The spacing is part of the expected text. A word that does not apply is left out but its
    // separators remain, which is why a property that is not static has two spaces before its
    // type.
    const char* lines[] = {
        "field public Int32 coins\n",
        "field public List`1 history\n",
        "property  System.Int32 balance { public get; public set; }\n",
        "property static System.Single rate { public get; public set; }\n",
        "property  System.Int32 Item { public get;  }\n",
        "method public  virtual   Void Add(int32 amount) \n",
        "method private    Int32 Twice(int32 value) \n",
        "method public   static  String Make(int32 count) \n",
        "method public   static  String NameOf(int32 suffix) has generic params\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_THAT(members, testing::HasSubstr(line));
    }
    EXPECT_THAT(RU::GetTypeDescription(program.registry.Get<Alpha>()),
                testing::StartsWith("public class Tests.Alpha : Tests.AbstractController : Tests.ControllerBase : "
                                    "Engine.PlatformBase\nTests.Alpha members:\n"));
    // Inherited private statics are left out of the description, in line with the field lookup,
    // where Beta cannot see hidden either.
    EXPECT_THAT(RU::GetTypeDescription(program.registry.Get<Beta>()), testing::Not(testing::HasSubstr("hidden")))
        << "a base's private member is not the type's";

    const std::string assembly = RU::GetAssemblyDescription(*RU::GetExecutingAssembly());
    EXPECT_EQ(assembly,
              "Description of assembly Pomvale (1 types total):\n"
              "public class Tests.Second.Beta\nTests.Second.Beta members:\n\n");
    // The second argument filters by type name and ignores case: "CONFIG" keeps Tests.TreesConfig
    // and drops Tests.Alpha. An empty filter does not restrict.
    const std::string filtered = RU::GetAssemblyDescription(*RU::GetFirstPassAssembly(), "CONFIG", "");
    EXPECT_THAT(filtered, testing::HasSubstr("Tests.TreesConfig"));
    EXPECT_THAT(filtered, testing::Not(testing::HasSubstr("Tests.Alpha")));
    // The third argument filters by member name, again ignoring case: "twice" finds Wallet through
    // its method Twice.
    EXPECT_THAT(RU::GetAssemblyDescription(*RU::GetFirstPassAssembly(), "", "twice"),
                testing::HasSubstr("Tests.Wallet"));
    // This description does include the platform's module, so the count is 3: Engine,
    // HalvernTools.Foundation and Pomvale.
    EXPECT_THAT(RU::GetAllAssembliesDescription(),
                testing::StartsWith(
                    "All assemblies(3) description:\nDescription of assembly Engine (1 types total):\n"));
    // Desc gives its text only when the condition holds, and an empty string otherwise.
    EXPECT_EQ(RU::Desc(false, "x"), "");
}

TEST(ReflectionUtils, EnumerationDescriptions) {
    TypeRegistry registry;
    // Registered as Mode, a name unlike the C++ one, so the expected text shows that descriptions
    // use the registered name.
    enum class Speed { Slow, Fast };
    registry.Enum<Speed>("Mode", "T.Mode", {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
    enum class Inner { A };
    // The backtick in T.Holder`1 marks a generic outer type. For an enum nested in one, the
    // description prints a notice in place of the values.
    registry.Enum<Inner>("Inner", "T.Holder`1+Inner", {{"A", Inner::A}});
    registry.Finalize();
    TypeRegistry::ScopedCurrent scoped(registry);
    EXPECT_EQ(RU::GetTypeDescription(registry.Get<Speed>()),
              "public enum T.Mode\nT.Mode members:\nenum value Slow\nenum value Fast\n");
    EXPECT_EQ(RU::GetMembersDescription(registry.Get<Inner>()),
              "T.Holder`1+Inner members:\nenum is nested in generic type, getting its values not implemented\n");
}

// Accepts a defined name or the decimal text of a defined value. Unknown, malformed or oversized
// text gives nullopt and does not throw.
TEST(ReflectionUtils, TryParseEnumTakesDefinedNamesAndValuesOnly) {
    TypeRegistry registry;
    enum class Speed { Slow, Fast };
    // The values have gaps and reach the largest int64, so the table can test a number inside the
    // range but undefined, such as 3, and the upper limit itself.
    enum class Sparse : std::int64_t { Low = -2, High = 5, Huge = INT64_MAX };
    registry.Enum<Speed>("Mode", "T.Mode", {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}});
    registry.Enum<Sparse>("Sparse", "T.Sparse", {{"Low", Sparse::Low}, {"High", Sparse::High}, {"Huge", Sparse::Huge}});
    registry.Class<Other>("Other", "T.Other");
    registry.Finalize();
    TypeRegistry::ScopedCurrent scoped(registry);
    struct Case {
        const char* text;
        const TypeInfo& type;
        std::optional<std::int64_t> expected;
    };
    // The sign rules show in three rows: "+1" is read as 1, "-2" as -2, and "+-1" is refused. The
    // twenty-digit number does not fit in an int64 and must not wrap to a defined value. The last
    // row passes a class, for which even "0" gives nothing.
    const Case cases[] = {
        {"Fast", registry.Get<Speed>(), 1},
        {"0", registry.Get<Speed>(), 0},
        {"+1", registry.Get<Speed>(), 1},
        {"2", registry.Get<Speed>(), std::nullopt},
        {"-1", registry.Get<Speed>(), std::nullopt},
        {"Medium", registry.Get<Speed>(), std::nullopt},
        {"", registry.Get<Speed>(), std::nullopt},
        {"1x", registry.Get<Speed>(), std::nullopt},
        {"+-1", registry.Get<Speed>(), std::nullopt},
        {"-2", registry.Get<Sparse>(), -2},
        {"3", registry.Get<Sparse>(), std::nullopt},
        {"9223372036854775807", registry.Get<Sparse>(), INT64_MAX},
        {"99999999999999999999", registry.Get<Sparse>(), std::nullopt},
        {"0", registry.Get<Other>(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RU::TryParseEnum(c.text, c.type), c.expected);
    }
}

TEST(ReflectionUtils, CanBeIdentifier) {
    // The bytes are written as escapes, so the test does not depend on the encoding of the source.
    // A hex escape takes in every hex digit after it, so a letter from a to f or a digit placed
    // right behind one would change the text.
    const std::pair<const char*, bool> cases[] = {{"_a1", true},
                                                  {"a", true},
                                                  {"1a", false},
                                                  {"", false},
                                                  {"a-b", false},
                                                  {"a b", false},
                                                  {"\xd0\x96\xd1\x83\xd0\xba", true},   // Cyrillic letters
                                                  {"_\xc3\xa9t\xc3\xa9", true},  // Latin letters with accents
                                                  {"\xe6\x97\xa5\xe6\x9c\xac", true},  // CJK letters
                                                  {"x\xd9\xa3", true},  // an Arabic-Indic digit after a letter
                                                  {"\xd9\xa3x", false},  // that digit first
                                                  {"a\xe2\x82\xac", false},  // a currency sign is no letter
                                                  {"a\xff", false},  // broken UTF-8
                                                  {"a\xd0", false}};  // a sequence cut short
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RU::CanBeIdentifier(text), expected);
    }
}

}  // namespace
