#pragma once
// The time boxes of the set-up windows: a time of day typed in any of the usual forms,
// shown on the 12-hour clock.
#include <string>
#include <string_view>

// The time field's normal form, "hh:mm AM" or "hh:mm PM": "21:05" gives "09:05 PM",
// "9" gives "09:00 AM", "7 P.M." gives "07:00 PM". A text that is no time of day keeps
// its own hour and minutes with their limits applied ("10:75" gives "10:59").
std::string normaliza_hora(std::string_view texto);
