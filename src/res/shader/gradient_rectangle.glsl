#version 120
// Rectangle gradient: 1 at the centre p1 + off, 0 one view's width away and
// negative beyond, where the palette repeats.
uniform sampler1D tex;
uniform int gray = 0;
uniform vec4 off = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 p1 = vec4(0.5, 0.5, 0.0, 0.0);
uniform float zoom = 1.0;

// gray 0: the palette colour at f (the texture repeats, so 1.0 shows colour 0);
// gray 1: floor(f * 65536) spread over the red, green and blue bytes for the
// off-screen render.
vec4 outputColor(float f)
{
    if (gray == 0)
        return texture1D(tex, f);
    float v = f * 65536.0;
    float r = floor(v / 65536.0);
    float g = floor((v - r * 65536.0) / 256.0);
    float b = floor(v - r * 65536.0 - g * 256.0);
    return vec4(r / 255.0, g / 255.0, b / 255.0, 1.0);
}

void main()
{
    vec2 z = gl_TexCoord[0].st / zoom - off.xy;
    vec2 d = p1.xy - z;
    gl_FragColor = outputColor(min(1.0 - length(d), 1.0));
}
