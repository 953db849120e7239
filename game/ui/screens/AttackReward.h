#pragma once

#include <gmpxx.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Graphic;
class Transform;
}  // namespace eng

namespace FrameWork {

// What the chest's and the drink's reward pages share: a gold reward of the hero's attack per second
// times a Global factor, a page on which only the wired buttons and the mask take touches, and a
// video reward that is paid after the page has closed.
class AttackReward {
public:
    // The attack per second times the Global value factorKey; a factor that is missing or no
    // integer is logged (naming the page and the key) and gives 0: the page pays nothing.
    static mpz_class Of(std::string_view page, std::string_view factorKey, std::string (*factor)());
    // Only the buttons' target graphics and the mask react below root; the mask swallows every
    // other touch, so the page beneath cannot be reached.
    static void OnlyTheseReact(eng::Transform& root, std::initializer_list<eng::Button*> buttons, eng::Graphic* mask);
    // Pays amount at the next earned video, once; the page may be long gone by then.
    static void PayAfterVideo(const mpz_class& amount);
    // "+" and the abbreviation of amount.
    static std::string Text(const mpz_class& amount);
};

}  // namespace FrameWork
