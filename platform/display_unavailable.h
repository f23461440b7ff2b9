// What every display backend says when it could open no display, beside the program's own message.
#pragma once

// One line on standard error naming DISPLAY, with its value when it is set.
void say_no_display();
