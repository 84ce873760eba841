#version 120
// Mandelbrot set by escape time; the palette repeats every norm iterations.
uniform sampler1D tex;
uniform int gray = 0;
uniform vec2 off = vec2(0.0, 0.0);
uniform int iter = 70;
uniform float norm = 60.0;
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
    vec2 st = gl_TexCoord[0].st;
    vec2 c = vec2(-0.5 + (st.s - 0.5) * 3.0 / zoom - off.x, (st.t - 0.5) * 3.0 / zoom - off.y);
    vec2 z = c;
    int i = 0;
    for (; i < iter; ++i) {
        float x = z.x * z.x - z.y * z.y + c.x;
        float y = 2.0 * z.x * z.y + c.y;
        if (x * x + y * y > 4.0)
            break;
        z = vec2(x, y);
    }
    float f = i == iter ? 0.0 : mod(float(i) / norm, 1.0);
    gl_FragColor = outputColor(f);
}
