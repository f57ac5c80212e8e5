#pragma once
// The thumbnail size the toolbar sets: step buttons move 18 points, the
// slider stops every 8 points from 150 and at its upper end 250; all of it
// clamped to 150...250. A size set by the buttons (or the initial 178) stays
// as it is until the slider itself is moved.
namespace ThumbnailSizeSteps {

constexpr double minimum = 150;
constexpr double maximum = 250;
constexpr double buttonStep = 18;
constexpr double sliderStep = 8;

double smaller(double size);
double larger(double size);
// The slider's stop nearest to a raw slider position.
double sliderStop(double raw);

} // namespace ThumbnailSizeSteps
