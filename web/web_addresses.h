// The two addresses the program opens: the dish tutorials on a second site, the downloads on
// another host of the promoted site's domain.
#pragma once

inline constexpr char dish_page_address[] = "http://video.example.org";
inline constexpr char banner_page_address[] = "http://down.example.com";
