/*
 * Supplies nicknames from a built-in list, either at random or worked out from an id. The
 * constructor copies the constant table into options, and both getters read that vector through
 * instance(), so its contents at the time of the call decide the result. The id path is plain
 * arithmetic: narrow the id to 32 bits, take the magnitude, use the remainder as an index. Nothing
 * is stored per id, so names stay stable only while the list keeps its length and order.
 */
#include "services/nicknames/NicknameGenerator.h"

#include <array>
#include <string_view>

#include "foundation/UtilsRandom.h"

namespace HalvernTools {
namespace {

// The shipped list, in order. Entries that occur twice are meant to. Kept packed by hand: the formatter would
// give each of the 473 names a line of its own.
// clang-format off
constexpr std::string_view shippedNicknames[] = {
    "Chocolate Chip", "Sheriff", "Coach", "Cheeseburger", "Wizard", "Hedgehog", "Punt Returner",
    "King Arthur", "Armadillo", "Gator", "Bacon", "Head Chef", "Donut", "Baboon", "Scarecrow", "Jester",
    "Croc", "Pork Chop", "Hail Mary", "Hammerhead", "Chili Pepper", "Salsa", "Juke", "Red Zone",
    "Doctor Watson", "O", "Duke", "Soda Pop", "Blitz", "Baker", "Major", "OJ", "Sideline", "D", "Candy Corn",
    "Big Fly", "K", "Nose Tackle", "Badger", "Porcupine", "Rip Van Winkle", "Astronaut", "Mummy", "Bison",
    "Samurai", "Butterscotch", "Big Chief", "Owl", "Frankenstein", "Goldilocks", "Gorilla", "Wide Receiver",
    "Cracker", "Hut Hut", "Linebacker", "Wyvern", "Sweet Pea", "Chupacabra", "Banker", "Milkman", "Inspector",
    "Hercules", "Onion Ring", "Pharaoh", "Lancelot", "Base Stealer", "Cornbread", "Taco", "Pumpkin Pie",
    "Honey Badger", "Puss In Boots", "Mongoose", "First Down", "Viking", "Big Cheese", "Robinson Crusoe", "M",
    "Chef", "Golem", "Viper", "Noodle", "Hydra", "Chain Gang", "X", "Captain Hook", "Hornet", "S", "Tarzan",
    "Ball Hawk", "Don Quixote", "Gingerbread", "Screwball", "Burrito", "Huddle", "Bobcat", "Doctor",
    "Popcorn", "Troll", "Wolverine", "Sultan", "Waffle", "Dugout", "Smoothie", "Ichabod", "KK", "Hot Potato",
    "P", "Octopus", "Knight", "Southpaw", "JR", "Alice", "Tin Man", "Manatee", "Sherlock", "Shortstop", "Imp",
    "Ebenezer", "Hot Sauce", "Rapunzel", "Cinnamon Roll", "Blacksmith", "Dentist", "Pigskin", "Mechanic",
    "Coffin Corner", "KC", "Lobster", "Panda", "Fumble", "Cheshire Cat", "Lollipop", "Swamp Monster",
    "Fair Catch", "Aladdin", "Pineapple", "Southpaw", "Commander", "Perfect Game", "Pinocchio", "BJ", "Eagle",
    "Mound Master", "Penguin", "Hard Count", "Boss", "Dinger", "Firefly", "E", "Heater", "Barracuda",
    "Quarterback", "Sack Master", "Onion Ring", "Raccoon", "Zorro", "I", "BB", "EZ", "Pretzel",
    "Johnny Appleseed", "Koala", "End Zone", "BJ", "Pinch Hitter", "Sloth", "Bullpen", "Grizzly", "Audible",
    "Beowulf", "Triple Play", "Bigfoot", "Behemoth", "Queen", "Moonshot", "JT", "Ranger", "TJ", "Gridiron",
    "Cyclops", "A", "J", "Spitball", "Admiral", "Prince", "Bases Loaded", "Vampire", "Hyena", "Parrot",
    "Bunt", "Bumblebee", "Pepperoni", "Gulliver", "Line Drive", "Jekyll", "Corn Dog", "Handyman", "Paperboy",
    "Hot Dog", "Hot Corner", "Referee", "Shotgun", "Blob", "Don Quixote", "Milkshake", "Night Watchman",
    "Stolen Base", "Dragon", "Kettle Corn", "Bean Ball", "Caramel", "Apple Pie", "Root Beer", "Fudge",
    "Sorcerer", "Nurse", "Q", "TT", "Can Of Corn", "Jester", "R", "Farmer", "Touchdown", "Sinker",
    "Detective", "AJ", "Coach", "Mashed Potato", "Captain Nemo", "No Hitter", "Cobra", "Merlin", "CJ",
    "Rumpelstiltskin", "Cupcake", "Sinbad", "Banana", "Blindside", "Sea Serpent", "MJ", "Invisible Man",
    "Jekyll", "Firefly", "Long Bomb", "Jack Frost", "Scorpion", "Mothman", "Hot Cocoa", "B", "Judge",
    "Narwhal", "Peach Cobbler", "Kangaroo", "Bootleg", "Lifeguard", "Running Back", "Slugger", "Chicken Wing",
    "Goblin", "Gladiator", "Sausage", "Burrito", "Bouncer", "Cowardly Lion", "Pilot", "Closer", "W",
    "Sasquatch", "Quasimodo", "Marshmallow", "Jaguar", "DJ", "Curveball", "Cheesecake", "Otter", "French Fry",
    "Cherry Pie", "Basilisk", "F", "Captain", "Alpaca", "Mr Fix It", "Walk Off", "Robin Hood", "Field Goal",
    "Tater Tot", "Muffin", "Paul Bunyan", "RJ", "N", "Orc", "Cinderella", "Chief", "C", "Barracuda",
    "Espresso", "Pancake Block", "Nacho", "Bard", "Peter Pan", "Knuckleball", "Grand Slam", "H", "Basilisk",
    "Sweet Spot", "Pickle", "Salamander", "Onside Kick", "Pick Six", "Double Play", "Mayor", "Sweet Spot",
    "Gremlin", "Pirate", "Z", "Knight", "Anaconda", "Professor", "Scrambler", "Moose", "Phantom", "Mailman",
    "General", "Fastball", "Biscuit", "Zombie", "Spy", "Full Count", "Peanut", "Moby Dick", "L", "Coconut",
    "Platypus", "Parrot", "Potato Chip", "Hedgehog", "Ali Baba", "Lumberjack", "Meerkat", "R", "Hippo",
    "Drumstick", "Hawk", "MJ", "G", "Carpenter", "Wicked Witch", "Gargoyle", "Jack Frost", "Croc",
    "Cappuccino", "Bleachers", "Chain Gang", "Walrus", "Jalapeno", "Dracula", "JB", "Cowboy", "Heater",
    "Pancake", "Cheddar", "Bullfrog", "Flamingo", "Big Bad Wolf", "Iced Tea", "King", "Home Run", "Werewolf",
    "Beaver", "Little Red", "Lord", "Cheese Puff", "Meatball", "PJ", "Panther", "Camel", "Fourth And Long",
    "Tight End", "Dracula", "Nacho", "Werewolf", "Princess", "Griffin", "T", "Changeup", "Tarantula",
    "Meatloaf", "Strike Out", "Kraken", "Huddle", "Sugar Rush", "JJ", "Milkman", "Stiff Arm", "Firefighter",
    "Honey Badger", "Boogeyman", "Three Little Pigs", "Beef Jerky", "Cheetah", "Rally Cap", "Python",
    "Slider", "Llama", "Ogre", "Komodo", "ZZ", "DD", "Y", "M", "Secret Agent", "Rhino", "Mr Hyde", "Tiny Tim",
    "Umpire", "Flea Flicker", "Gecko", "Marshal", "Changeup", "Cookie", "Brownie", "Griffin", "Wildcat",
    "Stiff Arm", "Sinbad", "Headless Horseman", "Octopus", "Lemonade", "U", "Minotaur", "Bleachers",
    "White Rabbit", "Frozen Rope", "Corn Dog", "Prince", "Falcon", "Humpty Dumpty", "Toffee", "Jelly Bean",
    "Chin Music", "Spike", "Milkshake", "Kraken", "Phoenix", "Mad Hatter", "Long John Silver", "OJ", "ZZ",
    "Yeti", "Ninja", "Sergeant", "Nickel Back", "Rapunzel", "Plumber", "Sergeant", "Hippo", "Snow White",
    "Emperor", "Yak", "Banshee", "Count", "Piranha", "Frozen Rope", "Mother Goose", "Raven", "V", "Tax Man",
    "Piranha", "Baron", "Line Drive", "Monk", "Carpenter", "Cleanup Hitter",
};
// clang-format on
static_assert(std::size(shippedNicknames) == 473);

}  // namespace

// Table order carries over, so position i in options is entry i of the table, and a name that
// occurs twice fills two positions. Adding, removing or moving entries changes which name an id
// gets: with 473 entries id 473 wraps round to index 0, with 474 it would be index 473.
NicknameGenerator::NicknameGenerator() : options(std::begin(shippedNicknames), std::end(shippedNicknames)) {}

// Takes no id, so repeated calls can give different names; use GetNickname where a name has to
// stay the same.
std::string NicknameGenerator::GetRandomNickname() { return Utils::RandomElement(instance().options, std::string()); }

// The same id gives the same name as long as the list is unchanged, but names are not unique: ids
// 5, -5 and 478 all lead to index 5.
std::string NicknameGenerator::GetNickname(std::int64_t id) {
    const std::vector<std::string>& list = instance().options;
    // Without this check an empty list would make the remainder below a division by zero.
    if (list.empty()) return {};
    // Keeps the low 32 bits of the id and reads them as a signed number, so the upper half has no
    // influence on the name. For example, 4294967301, which is 2^32 + 5, becomes 5, and 4294967295
    // becomes -1. The steps through unsigned types make the narrowing a well-defined reduction
    // modulo 2^32.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(id)));
    // The value is widened to 64 bits before it is negated, because -2147483648 has no positive
    // counterpart in 32 bits and negating it there would overflow. Here it becomes 2147483648.
    const std::int64_t magnitude = low < 0 ? -static_cast<std::int64_t>(low) : static_cast<std::int64_t>(low);
    // As magnitude is not negative, the remainder lies between 0 and list.size() - 1 and is a
    // valid index; a negative left operand would give a negative remainder. With the shipped 473
    // names, id 1000 gives 1000 - 2 * 473 = 54, and id -1 gives index 1, "Sheriff". The size is
    // cast to a signed type so that both operands have the same type.
    return list[static_cast<std::size_t>(magnitude % static_cast<std::int64_t>(list.size()))];
}

}  // namespace HalvernTools
