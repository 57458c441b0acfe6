#pragma once

namespace engine {

// The raster size, in pixels, a drawing `pixels` wide is rasterised at: the next step of
// a ladder with four steps per doubling (16, 20, 24, 28, 32, 40, ...). Vector art drawn a
// little larger then reuses its raster, and a raster is never more than 25 % too big.
int SizeBucket(int pixels);

}  // namespace engine
