#version 120
// What every generator program shares, put before it when it is compiled
// (see tools/check_shaders.sh): the palette texture, the output mode and how
// a program's value becomes a pixel.
uniform sampler1D tex;
uniform int gray = 0;

// floor(f * 65536) spread over the red, green and blue bytes for the
// off-screen render.
vec4 encodeValue(float f)
{
    float v = f * 65536.0;
    float r = floor(v / 65536.0);
    float g = floor((v - r * 65536.0) / 256.0);
    float b = floor(v - r * 65536.0 - g * 256.0);
    return vec4(r / 255.0, g / 255.0, b / 255.0, 1.0);
}

// gray 0: the palette colour at f (the texture repeats, so 1.0 shows colour 0);
// gray 1: f encoded for the off-screen render.
vec4 outputColor(float f)
{
    if (gray == 0)
        return texture1D(tex, f);
    return encodeValue(f);
}
